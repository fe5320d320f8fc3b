#pragma once

#include <cmath>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

namespace bw {

/// How a tweenable value is laid out as up to four floats. A tween interpolates the floats
/// and hands the setter a value rebuilt from them.
template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
  static constexpr int kDims = 1;
  static void Write(float v, float* out) { out[0] = v; }
  static float Read(const float* in) { return in[0]; }
};

/// Counters (tries shown on the score panel) move through whole numbers, rounded.
template <>
struct TweenValue<int> {
  static constexpr int kDims = 1;
  static void Write(int v, float* out) { out[0] = static_cast<float>(v); }
  static int Read(const float* in) { return static_cast<int>(std::lround(in[0])); }
};

template <>
struct TweenValue<Vec2> {
  static constexpr int kDims = 2;
  static void Write(Vec2 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
  }
  static Vec2 Read(const float* in) { return {in[0], in[1]}; }
};

template <>
struct TweenValue<Vec3> {
  static constexpr int kDims = 3;
  static void Write(Vec3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
  }
  static Vec3 Read(const float* in) { return {in[0], in[1], in[2]}; }
};

template <>
struct TweenValue<Color> {
  static constexpr int kDims = 4;
  static void Write(Color c, float* out) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
  }
  static Color Read(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

}  // namespace bw
