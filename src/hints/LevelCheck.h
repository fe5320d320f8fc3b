#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pieces/EDraggableType.h"
#include "platform/core/Vec2.h"

namespace bw {

class Scene;

/// One fresh headless game to play a level in: its own data folder, frames of exactly one
/// physics step. Made anew for every run so no run sees another's state.
class ILevelSession {
 public:
  virtual ~ILevelSession() = default;
  /// Replaces the active scene with `name`; false when no such scene loads.
  virtual bool LoadScene(const std::string& name) = 0;
  virtual void StepFrame() = 0;
  virtual Scene* ActiveScene() = 0;
  /// The scene names of the game's build order.
  virtual std::vector<std::string> BuildOrder() = 0;
};

/// One piece of a level's solution, as its hint ghost holds it.
struct HintPlacement {
  EDraggableType kind = EDraggableType::Rect;
  Vec2 position;
  float rotation = 0;
};

/// The verdict on one level. Each rule is judged only when the level loaded.
struct LevelCheckResult {
  std::string level;
  /// Empty when the level loaded and has a level controller; else why not.
  std::string error;
  std::vector<HintPlacement> hints;
  /// The goal is reached with every hint's piece in place, within the level's limits.
  bool solvable = false;
  /// The goal is not reached with no piece placed.
  bool puzzle = false;
  /// Each hint's piece, placed alone, overlaps nothing fixed.
  bool droppable = false;
  /// The solution works with every piece shifted by each of the fixed offsets.
  bool robust = false;
  /// Why a rule failed, one line each.
  std::vector<std::string> notes;

  bool Passed() const { return error.empty() && solvable && puzzle && droppable && robust; }
};

/// Plays levels headless and judges them by the rules every level keeps. Each run is a fresh
/// game with its own empty data folder, the ball released at a fixed frame, so verdicts repeat
/// exactly. Runs on the calling thread; do not share one checker between threads.
class LevelCheck {
 public:
  static constexpr int kReleaseFrame = 30;
  static constexpr float kShift = 0.2f;

  using SessionFactory = std::function<std::unique_ptr<ILevelSession>()>;

  /// `makeSession` makes one fresh game per run (see AppLevelSession.h for the real game).
  explicit LevelCheck(SessionFactory makeSession);

  LevelCheckResult Check(const std::string& level);

  /// The names of the build order that are level numbers, in order.
  std::vector<std::string> NumberedLevels();
  /// True when `name` loads as a scene in a fresh game.
  bool Exists(const std::string& name);

 private:
  struct Run;
  bool PlayRun(const std::string& level, const std::vector<HintPlacement>& pieces, Vec2 shift,
               std::string& why);

  SessionFactory _makeSession;
};

}  // namespace bw
