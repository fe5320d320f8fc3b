#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace bw {

/// The stable identifier of a parameter name: the game resolves its names once
/// (`static const int kOpen = Animator::StringToHash("Open")`) and uses the number after.
constexpr int AnimatorNameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;  // 32-bit FNV-1a: stable across builds and platforms
  for (char c : name) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

enum class EAnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
  std::string name;
  int id = 0;
  EAnimatorParameterType type = EAnimatorParameterType::Trigger;
  /// Starting value; bools and triggers use 0 and 1.
  float defaultValue = 0.0f;
};

/// A test on one parameter. A trigger passes while set; a bool when it equals `Is` (true
/// or false); numbers compare with the threshold.
struct AnimatorCondition {
  enum class EMode { IsSet, IsTrue, IsFalse, Greater, Less, Equals, NotEquals };
  int parameter = 0;  ///< index into the controller's parameters
  EMode mode = EMode::IsSet;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  ///< state index, or any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  /// With an exit time the transition waits until the state's normalised time (clip time over
  /// length, counting loops) reaches `exitTime`; 1 means "when the clip has finished".
  bool hasExitTime = false;
  float exitTime = 1.0f;
  /// Seconds over which transform and colour values fade from where they stood to the new
  /// state's; 0 switches at once. Active flags always switch at once.
  float duration = 0.0f;
  /// Only for transitions from any state: may it restart the state it leads to?
  bool canTransitionToSelf = false;
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1.0f;
  bool loop = false;
};

/// A loaded controller: immutable and shared by every animator that names it. Built by
/// `AnimatorControllerReader`, which checks everything that does not depend on the object
/// it will drive.
class AnimatorController {
 public:
  /// Where it came from, for messages ("assets/animations/Spring.json").
  std::string source;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  /// Index of the state or parameter, or -1.
  int FindState(std::string_view name) const;
  int FindParameter(int id) const;
};

}  // namespace bw
