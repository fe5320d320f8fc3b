/*
 * Samples keyed curves over clip time and translates between animated properties and their names.
 * Both name lookups search the one table kNames, so the two directions cannot disagree.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>
#include <array>
#include <utility>

namespace bw {
namespace {

// A new property needs an entry here and a larger array size; without the entry it can be neither
// parsed nor named.
constexpr std::array<std::pair<EAnimatedProperty, std::string_view>, 10> kNames{{
    {EAnimatedProperty::PositionX, "position.x"},
    {EAnimatedProperty::PositionY, "position.y"},
    {EAnimatedProperty::Rotation, "rotation"},
    {EAnimatedProperty::ScaleX, "scale.x"},
    {EAnimatedProperty::ScaleY, "scale.y"},
    {EAnimatedProperty::Active, "active"},
    {EAnimatedProperty::ColorR, "color.r"},
    {EAnimatedProperty::ColorG, "color.g"},
    {EAnimatedProperty::ColorB, "color.b"},
    {EAnimatedProperty::ColorA, "color.a"},
}};

}  // namespace

std::string_view AnimatedPropertyName(EAnimatedProperty property) {
  for (const auto& [p, name] : kNames) {
    if (p == property) return name;
  }
  return "?";
}

// On an unknown name `out` is left as it was.
bool ParseAnimatedProperty(std::string_view name, EAnimatedProperty& out) {
  for (const auto& [p, n] : kNames) {
    if (n == name) {
      out = p;
      return true;
    }
  }
  return false;
}

bool IsColorProperty(EAnimatedProperty property) {
  return property == EAnimatedProperty::ColorR || property == EAnimatedProperty::ColorG ||
         property == EAnimatedProperty::ColorB || property == EAnimatedProperty::ColorA;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than `time`. The checks above rule out both ends, so `next` and the
  // key before it both exist.
  auto next =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  if (constant || property == EAnimatedProperty::Active) return a.value;
  // With keys (0.2, 0) and (0.6, 10), time 0.3 gives u = 0.25 and the value 2.5.
  float u = (time - a.time) / (b.time - a.time);
  return a.value + (b.value - a.value) * u;
}

}  // namespace bw
