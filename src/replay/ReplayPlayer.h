#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/rx/Disposable.h"
#include "replay/Replay.h"
#include "replay/ReplayActor.h"

namespace bw {

class Scene;

/// Plays a replay back on its level: each action at its tick through a `ReplayActor`, and the
/// outcome as the level's controller saw it. The game must run frames of exactly one physics
/// step while it plays, so every action lands where it was recorded. While it plays, the level's
/// recorder writes nothing: a replay being watched is not a visit of its own.
class ReplayPlayer {
 public:
  explicit ReplayPlayer(Replay replay);

  const Replay& GetReplay() const { return _replay; }

  /// Binds to the replay's level, just loaded. False, with `error` naming the replay's field,
  /// when the scene is another level, has no level controller or lacks a tray entry an action
  /// names. `source` names the replay in errors.
  bool Attach(Scene& scene, const std::string& source, std::string* error = nullptr);
  /// Does whatever is due at the current tick. Call at the start of every frame, where a
  /// finger's gestures would fire, before the engine's frame.
  void BeforeFrame();

  /// False once the level's scene is gone (the viewer went elsewhere).
  bool Attached() const { return _actor.Attached(); }
  /// Every action has been done.
  bool ActionsDone() const { return _next == _schedule.size(); }
  /// Frames since the last action was done (or since the level loaded). Frames, not steps:
  /// a pause stops the steps but not the wait.
  long FramesSinceLastAction() const { return _frame - _lastActionFrame; }
  long Tick() const { return _actor.Tick(); }
  /// The ball has reached the goal.
  bool Completed() const { return _goal.has_value(); }
  /// Frames since the goal was reached; 0 before.
  long FramesSinceGoal() const { return _goal ? _frame - _goalFrame : 0; }
  /// How the run went: as at the goal once it is reached, else as now.
  ReplayResult Outcome() const;
  /// One line for the person watching: the outcome, and whether it matches the recording.
  std::string Describe() const;

 private:
  enum class EPart : std::uint8_t { Lift, Pose, Act };
  struct Step {
    long tick;
    std::size_t action;
    EPart part;
    std::size_t pose;
  };

  Replay _replay;
  std::vector<Step> _schedule;
  std::size_t _next = 0;
  long _frame = 0;
  long _lastActionFrame = 0;
  long _goalFrame = 0;
  ReplayActor _actor;
  std::optional<ReplayResult> _goal;
  rx::Disposable _goalSubscription;
};

}  // namespace bw
