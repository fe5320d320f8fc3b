#pragma once

#include <optional>
#include <string>
#include <vector>

#include "level-play/EDraggableType.h"
#include "platform/core/Vec2.h"

namespace bw {

/// What the player did. Each kind reads only its own fields of `ReplayAction`.
enum class EReplayAction {
  /// A new piece let go on the board: `kind`, `position`, `rotation`, and `entry` when it was
  /// carried out of a tray entry from `liftedAt` along `path`. The game decides again whether
  /// the place is free; a refused piece still counts in the numbering of pieces.
  Place,
  /// A placed piece dragged from `liftedAt` along `path` and let go, coming to lie at
  /// `position`.
  Move,
  /// A placed piece turned on the rotation handle through `path` and left at `rotation`: the
  /// handle opened at `liftedAt` and closed at `tick`.
  Turn,
  /// The ball tapped: a run starts.
  TapBall,
  /// The pause button: `on` pauses, off resumes.
  Pause,
};

/// Where a lifted piece was at one step: while a finger carries or turns it, every step at
/// which it changed. The physics sees each of them, so playing them back keeps it exact.
struct ReplayPose {
  long tick = 0;
  Vec2 position{};
  float rotation = 0.0f;

  bool operator==(const ReplayPose&) const = default;
};

/// One action of a replay, stamped with the physics step (counted from the level's load) at
/// whose start it happened.
struct ReplayAction {
  long tick = 0;
  EReplayAction action = EReplayAction::TapBall;
  /// Place: the piece's kind, and the scene path of the tray entry it came from; an empty path
  /// puts the piece straight on the board, the way a hint's solution is tried.
  EDraggableType kind = EDraggableType::Rect;
  std::string entry{};
  /// Move, Turn: which piece, counted over the place actions before it, from 0.
  int piece = 0;
  /// Place, Move: where the piece lies, in world units.
  Vec2 position{};
  /// Place, Turn: the piece's rotation, degrees counter-clockwise.
  float rotation = 0.0f;
  /// Place (from an entry), Move, Turn: the step at which the piece was lifted, never after
  /// `tick`, and its poses from then on, in order of their ticks, within the two.
  long liftedAt = 0;
  std::vector<ReplayPose> path{};
  /// Pause: true pauses, false resumes.
  bool on = false;

  bool operator==(const ReplayAction&) const = default;
};

/// How the recorded visit went, when it reached the goal or ended.
struct ReplayResult {
  /// The ball reached the goal.
  bool completed = false;
  /// The try of the last run, and the level's time in seconds, when the goal was reached (or
  /// when the visit ended without it).
  int tries = 1;
  float time = 0.0f;
  /// The step at which the goal was reached or the visit ended.
  long tick = 0;

  bool operator==(const ReplayResult&) const = default;
};

/// One visit of a level: its scene name and the player's actions in the order of their ticks.
struct Replay {
  static constexpr int kVersion = 1;

  std::string level;
  std::vector<ReplayAction> actions;
  std::optional<ReplayResult> result;

  bool operator==(const Replay&) const = default;
};

}  // namespace bw
