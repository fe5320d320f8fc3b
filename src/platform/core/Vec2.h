/*
 * Plain float vectors passed by value, with the arithmetic that the rest of the math builds on.
 * Apart from the compound assignments, the operations return a new value and leave their operands
 * alone.
 */
#pragma once

#include <cmath>

namespace bw {

/// A 2D vector in world units (or pixels, where a caller says so).
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vec2 One() { return {1.0f, 1.0f}; }
  static constexpr Vec2 Right() { return {1.0f, 0.0f}; }
  static constexpr Vec2 Up() { return {0.0f, 1.0f}; }

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Compares components exactly, so results of rounded arithmetic may differ where they look
  // equal.
  constexpr bool operator==(const Vec2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float LengthSquared() const { return x * x + y * y; }
  // A length of 1e-6 or less yields the zero vector instead of a division by almost nothing, so
  // callers cannot count on unit length. (3, 4) has length 5 and gives (0.6, 0.8).
  Vec2 Normalized() const {
    float len = Length();
    return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  // Positive when b lies counter-clockwise from a: Right and Up give 1, Up and Right give -1.
  static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // `t` is not clamped: from 0 to 10, a t of 1.5 gives 15.
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

/// A 3D vector, for the few places that speak in three dimensions (the 3D gravity setting).
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 XY() const { return {x, y}; }
};

}  // namespace bw
