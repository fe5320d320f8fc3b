#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Lifetime.h"

namespace bw {

class GameObject;
class IColorTarget;

/// One clip tied to the objects it drives under an animator's object. Built once when the
/// animator binds its controller; writes only what the clip keys, and only what changed.
/// A target that has died since is skipped.
class ClipBinding {
 public:
  /// Finds every curve's target under `root`. On a fault returns the message, starting with
  /// the field (`clipField` is the clip's own path in the file, "states/Open/clip"); else "".
  std::string Bind(GameObject& root, const AnimationClip& clip, std::string_view clipField);

  /// Writes the clip's values at clip time `time`. With `weight` below 1 transform and colour
  /// values lie that far from the captured values towards the clip's; active flags switch.
  void Apply(float time, float weight);
  /// Remembers where the keyed values stand now, as the start of a fade.
  void Capture();

 private:
  struct Target {
    const AnimationCurve* curve;
    GameObject* object;
    LifeWatch objectWatch;
    IColorTarget* color;
    LifeWatch colorWatch;
    float captured;
  };

  static float Read(const Target& t);
  static void Write(Target& t, float value);

  std::vector<Target> _targets;
};

}  // namespace bw
