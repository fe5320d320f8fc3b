#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pieces/EDraggableType.h"
#include "platform/core/Vec2.h"
#include "replay/Replay.h"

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
  /// The run with every hint's piece in place: its try and its game time when the goal was
  /// reached (or when the run gave up), and whether it was reached.
  bool solutionReached = false;
  int solutionTries = 0;
  float solutionTime = 0.0f;
  /// The replay of that run, when the checker keeps replays and it was written; else empty.
  std::string replayPath;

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

  /// Keeps the replay of each level's solution run as `<folder>/<level>.json`, for
  /// `ballworks --replay`; an empty folder keeps none (the default).
  void SetReplayFolder(std::filesystem::path folder) { _replayFolder = std::move(folder); }

  /// The names of the build order that are level numbers, in order.
  std::vector<std::string> NumberedLevels();
  /// True when `name` loads as a scene in a fresh game.
  bool Exists(const std::string& name);

 private:
  struct Run;
  /// Plays one run; `log`, when given, receives what was done as a replay, with its result.
  bool PlayRun(const std::string& level, const std::vector<HintPlacement>& pieces, Vec2 shift,
               std::string& why, Replay* log = nullptr);

  SessionFactory _makeSession;
  std::filesystem::path _replayFolder;
};

}  // namespace bw
