#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bw {

/// What one curve of a clip drives on its target object.
enum class EAnimatedProperty {
  PositionX,
  PositionY,
  Rotation,
  ScaleX,
  ScaleY,
  /// The object's own active flag; always stepped (non-zero is active).
  Active,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
};

/// The name a controller file uses for a property ("position.x", "color.a"), and back; an
/// unknown name gives false.
std::string_view AnimatedPropertyName(EAnimatedProperty property);
bool ParseAnimatedProperty(std::string_view name, EAnimatedProperty& out);
/// Colour channels are written through the target's `IColorTarget`.
bool IsColorProperty(EAnimatedProperty property);

/// One value keyed over clip time. Between keys the value moves linearly, or holds the
/// earlier key's value when the curve is constant (the active flag always is); before the
/// first key and after the last one it holds the nearest key's value.
class AnimationCurve {
 public:
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
  };

  /// The target, as a path of names below the animator's object ("" is the object itself).
  std::string path;
  EAnimatedProperty property = EAnimatedProperty::PositionX;
  bool constant = false;
  /// Sorted by time, strictly increasing; never empty in a loaded controller.
  std::vector<Key> keys;

  float Evaluate(float time) const;
  float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }
};

}  // namespace bw
