#pragma once

#include <string>
#include <vector>

#include "platform/animation/AnimationCurve.h"

namespace bw {

/// A named moment of a clip at which the animator calls the game ("AnimateScore" when a
/// panel has appeared).
struct AnimationEvent {
  float time = 0.0f;
  std::string name;
};

/// What a state plays: curves over the animator's object and its descendants, and events.
class AnimationClip {
 public:
  /// Seconds of clip time; at least the last key's and the last event's time. A clip of
  /// length 0 (no curves, or one key per curve) is a still pose, finished as soon as it starts.
  float length = 0.0f;
  std::vector<AnimationCurve> curves;
  /// Sorted by time, within [0, length].
  std::vector<AnimationEvent> events;
};

}  // namespace bw
