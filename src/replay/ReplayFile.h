#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "replay/Replay.h"

namespace bw {

/// The replay file: JSON, one action a line.
///
///   { "version": 1, "level": "7",
///     "actions": [
///       {"tick": 40, "action": "place", "kind": "Rect", "position": [1.5, 0.25], "rotation": 0,
///        "entry": "Shell/Canvas/Tray/Entries/Rect A", "liftedAt": 30,
///        "path": [[30, 0, -6.15, 0], [31, 0.4, -4, 0], [35, 1.5, 0.25, 0]]},
///       {"tick": 95, "action": "move", "piece": 0, "position": [1.5, 0.5], "liftedAt": 80,
///        "path": [[80, 1.5, 0.75, 0], [90, 1.5, 0.5, 0]]},
///       {"tick": 140, "action": "turn", "piece": 0, "rotation": 45, "liftedAt": 120,
///        "path": [[120, 1.5, 0.5, 0], [126, 1.5, 0.5, 15], [131, 1.5, 0.5, 30], [133, 1.5, 0.5, 45]]},
///       {"tick": 150, "action": "pause", "on": true},
///       {"tick": 150, "action": "pause", "on": false},
///       {"tick": 200, "action": "tapBall"} ],
///     "result": {"completed": true, "tries": 1, "time": 5.25, "tick": 512} }
///
/// Ticks are whole physics steps from the level's load and never go back; `liftedAt` defaults
/// to the action's tick, a place's `rotation` to 0, `entry` to none (straight onto the board,
/// never lifted) and `path` (the lifted piece's [tick, x, y, degrees] wherever it changed) to
/// empty. A move or turn names a piece placed before it, pauses alternate starting with "on",
/// and `result` may be left out.
/// Unknown fields are mistakes, not ignored. Numbers are written so that they read back bit
/// for bit.
class ReplayFile {
 public:
  /// Reads a replay; `source` names it in errors. On a mistake returns nothing, and `error`
  /// says "<source>: <field path>: <what is wrong>".
  static std::optional<Replay> Parse(std::string_view text, const std::string& source,
                                     std::string* error = nullptr);
  static std::optional<Replay> Load(const std::filesystem::path& path, std::string* error = nullptr);

  static std::string ToJson(const Replay& replay);
  /// Replaces `path` atomically (the old file stays whole until the new one is), creating its
  /// folder when missing. False, with the reason in `error`, when it cannot.
  static bool Save(const Replay& replay, const std::filesystem::path& path, std::string* error = nullptr);
};

}  // namespace bw
