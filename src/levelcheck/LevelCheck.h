#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "levelcheck/CheckJob.h"
#include "levelcheck/LevelSession.h"

namespace bw {

/// A count of runs: how many of those tried came out as the rule wants.
struct RunTally {
  int good = 0;
  int tried = 0;
  float Share() const { return tried > 0 ? static_cast<float>(good) / static_cast<float>(tried) : 1.0f; }
};

/// The solution run on one screen shape.
struct ScreenRun {
  ScreenShape screen;
  bool reached = false;
  int tries = 0;
};

/// The verdict on one level. Each rule is judged only when the level loaded.
struct LevelCheckResult {
  std::string level;
  /// Empty when the level loaded and has a level controller; else why not.
  std::string error;
  /// No scene of that name exists (as opposed to one that does not load).
  bool missing = false;
  std::vector<PiecePlacement> hints;

  /// Solvable: the goal is reached with every hint's piece carried to its place, within the
  /// level's limits, and with the declared second solution too.
  bool solvable = false;
  /// A puzzle: the goal is not reached with no piece placed.
  bool puzzle = false;
  /// Droppable: each hint's piece, held alone over its place, overlaps nothing fixed, nor a
  /// finger's error away in any of eight directions (`clearance` counts the places clear).
  bool droppable = false;
  RunTally clearance;
  /// Tolerant: the solution still works with each piece shifted by a finger's error (`shifts`;
  /// drops the place refuses are not counted) and turned one step either way (`turns`; not for
  /// a piece whose angle the level declares to be its idea).
  bool tolerant = false;
  RunTally shifts;
  /// Shifted or turned places whose drop was refused, so not tried.
  int shiftsRefused = 0;
  RunTally turns;
  /// Every piece needed: no strict subset of the solution's pieces solves it (`subsets.good`
  /// counts the subsets that fail, as they should).
  bool everyPieceNeeded = false;
  RunTally subsets;
  /// No skip: random drops of the tray's pieces rarely solve it (`drops.good` counts the drops
  /// that solve), none with every piece far from every hint, and none with fewer pieces than
  /// the solution that still solves with its pieces shifted a finger's error (`shortSolves`: a
  /// short cut past a piece, which the hints' own places cannot show).
  bool noSkip = false;
  RunTally drops;
  int farSolves = 0;
  int shortSolves = 0;
  /// Where the pieces lay in each random drop that solved, one line per drop, so a designer
  /// can see which way round the level is cheap.
  std::vector<std::string> solvingDrops;
  /// Sane data: limits in the guide's ranges, in the build order, every tray entry used by a
  /// hint or marked a decoy, ghosts tagged and on the rotation steps.
  bool sane = false;
  /// Same outcome on every screen shape.
  bool screensAgree = false;
  std::vector<ScreenRun> screens;

  /// Why a rule failed, one line each.
  std::vector<std::string> notes;
  /// Error lines the game logged while the level was played, once each.
  std::vector<std::string> gameErrors;
  /// The solution run on the reference screen: its try and its game time when the goal was
  /// reached (or when the run gave up), and whether it was reached.
  bool solutionReached = false;
  int solutionTries = 0;
  float solutionTime = 0.0f;
  /// The replay of that run, when the checker keeps replays and it was written; else empty.
  std::string replayPath;

  bool Passed() const {
    return error.empty() && solvable && puzzle && droppable && tolerant && everyPieceNeeded && noSkip &&
           sane && screensAgree;
  }
};

/// Plays levels headless and judges them by the rules every level keeps. Every run is a fresh
/// game with its own empty data folder, the ball released at a fixed frame and random drops
/// drawn from a fixed seed per level, so verdicts repeat exactly, for any number of workers.
class LevelCheck {
 public:
  /// Share of the solution's shifts and turns that must still solve.
  static constexpr float kMinTolerance = 0.75f;
  /// Share of random drops that may solve.
  static constexpr float kMaxSkipShare = 0.05f;
  /// A random solve with every piece at least this far from every hint is a skip.
  static constexpr float kFarFromHint = 1.5f;
  /// Random drops tried per level.
  static constexpr int kRandomDrops = 200;
  /// The guide's limits.
  static constexpr int kMinTries = 2, kMaxTries = 4;
  static constexpr float kMinDuration = 30.0f, kMaxDuration = 120.0f;
  static constexpr int kMaxTrayEntries = 4;
  /// The reference screen, then the other shapes the solution must also work on.
  static constexpr ScreenShape kScreens[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}};

  /// `makeSession` makes one fresh game per run (see AppLevelSession.h for the real game).
  explicit LevelCheck(SessionFactory makeSession);

  /// Runs up to `workers` games at once in processes of their own (each level loaded once and
  /// every run played in a copy of it); 0 (the default) plays each run in a fresh game in this
  /// process, one after the other. Both give the same verdicts.
  void SetWorkers(int workers) { _workers = workers < 0 ? 0 : workers; }
  /// Random drops per level (tests use fewer).
  void SetRandomDrops(int drops) { _randomDrops = drops; }
  /// Keeps the replay of each level's solution run as `<folder>/<level>.json`, for
  /// `ballworks --replay`; an empty folder keeps none (the default).
  void SetReplayFolder(std::filesystem::path folder) { _replayFolder = std::move(folder); }

  LevelCheckResult Check(const std::string& level) { return CheckAll({level}).front(); }
  /// The verdicts in the order of `levels`.
  std::vector<LevelCheckResult> CheckAll(const std::vector<std::string>& levels);

  /// The names of the build order that are level numbers, in order.
  std::vector<std::string> NumberedLevels();

 private:
  struct Plan;
  std::vector<JobOutcome> RunJobs(const std::vector<CheckJob>& jobs);

  SessionFactory _makeSession;
  std::filesystem::path _replayFolder;
  int _workers = 0;
  int _randomDrops = kRandomDrops;
};

}  // namespace bw
