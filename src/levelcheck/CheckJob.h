#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "level-play/EDraggableType.h"
#include "levelcheck/LevelSession.h"
#include "platform/core/Vec2.h"

namespace bw {

/// One piece put down: its kind, place and angle.
struct PiecePlacement {
  EDraggableType kind = EDraggableType::Rect;
  Vec2 position;
  float rotation = 0;
};

/// One tray entry of a level, by its object's path.
struct TrayEntryFacts {
  std::string path;
  EDraggableType kind = EDraggableType::Rect;
  bool decoy = false;
};

/// What a look at a loaded level tells, before anything is played.
struct LevelFacts {
  /// Empty when the level loaded and has a level controller; else why not.
  std::string error;
  /// No scene of that name exists.
  bool missing = false;
  /// The solution's pieces in solution order, and per piece whether its exact angle is the idea.
  std::vector<PiecePlacement> hints;
  std::vector<bool> exactAngle;
  /// A second intended solution the level declares; empty when none.
  std::vector<PiecePlacement> secondSolution;
  std::vector<TrayEntryFacts> tray;
  /// The guided level hands its plank out of a tray of its own.
  std::vector<EDraggableType> lessonKinds;
  int maxTries = 0;
  float maxDuration = 0;
  /// The level stands in the game's build order (so the game can reach it).
  bool inBuildOrder = false;
  /// Where the ball waits before a run.
  Vec2 ballStart;
  /// Flaws seen in the data (an untagged ghost, a turn off the 15° steps, ...).
  std::vector<std::string> notes;
};

/// Where random drops land: anywhere on the board, and half of them near the ball's start,
/// where a piece next to the launch platform can shoot the ball straight away.
struct DropArea {
  Vec2 boardMin{-4.2f, -5.6f};
  Vec2 boardMax{4.2f, 7.6f};
  Vec2 ballStart{0, 6.7f};
};

/// One job of the level check: a fresh game doing one thing to one level. Jobs are plain data,
/// so they can run in another process and their outcomes come back as text.
struct CheckJob {
  enum class EKind {
    /// Reads the level's facts.
    Inspect,
    /// Carries `pieces` out of the tray to their places and releases the ball within the
    /// level's limits (or `maxReleases` times).
    Play,
    /// Like Play, but each of `pieces` (their kinds only) is dropped at a random droppable place
    /// and angle drawn from `seed`.
    RandomDrops,
    /// Holds `pieces[0]` over its place and over the places a finger's error around it, and
    /// tells which of them overlap something fixed.
    Clearance,
  };
  EKind kind = EKind::Play;
  std::string level;
  std::vector<PiecePlacement> pieces{};
  ScreenShape screen{};
  int maxReleases = 0;
  std::uint32_t seed = 0;
  DropArea area{};
  /// Play: keeps the run's replay in this file.
  std::string replayFile{};
};

/// How a job went.
struct JobOutcome {
  /// False when the job could not be done at all; `why` says why.
  bool done = false;
  /// A piece's drop was refused (the place overlaps something).
  bool refused = false;
  /// The goal was reached within the level's limits.
  bool reached = false;
  /// Tries and game time at the goal (or when the run gave up).
  int tries = 0;
  float time = 0;
  std::string why;
  /// What was put down (for random drops, where the pieces went).
  std::vector<PiecePlacement> placed;
  /// Clearance: one flag per place tried, the piece's own place first.
  std::vector<bool> overlaps;
  /// Inspect: the level's facts.
  LevelFacts facts;
  /// The replay file written, or why it was not.
  std::string replayPath;
  std::string replayError;
  /// Error lines the game logged during the job.
  std::vector<std::string> gameErrors;
};

/// Frames before the ball is released; the pieces go down before it.
inline constexpr int kReleaseFrame = 30;
/// A finger's error when aiming at a place, in world units.
inline constexpr float kFingerError = 0.3f;
/// The places a clearance job tries around a ghost: its own, then a finger's error away in eight
/// directions.
std::vector<Vec2> ClearanceOffsets();

/// Does `job` in a fresh game from `makeSession`.
JobOutcome RunJob(const CheckJob& job, const SessionFactory& makeSession);

class LevelStart;

/// A fresh game with a level loaded and brought to the frame where pieces go down, kept so that
/// copies of it can do jobs: in a process copied from this one after `Prepare`, each job starts
/// from exactly the state a fresh game would reach, without loading the level again.
class LevelStarts {
 public:
  explicit LevelStarts(SessionFactory makeSession);
  ~LevelStarts();
  LevelStarts(const LevelStarts&) = delete;
  LevelStarts& operator=(const LevelStarts&) = delete;

  void Prepare(const std::string& level, const ScreenShape& screen);
  /// Does `job` on the prepared start, which it uses up: with none, or one used already, a new
  /// one is prepared for the job's level and screen first.
  JobOutcome RunPrepared(const CheckJob& job);
  /// Ends the prepared game and removes its data folder.
  void Release();

 private:
  SessionFactory _makeSession;
  std::unique_ptr<LevelStart> _start;
  bool _used = false;
};

/// Outcomes as text and back, for a job done in a worker process.
std::string EncodeOutcome(const JobOutcome& outcome);
JobOutcome DecodeOutcome(const std::string& text);

}  // namespace bw
