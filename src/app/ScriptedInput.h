#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommand.h"

namespace bw {

/// Finger actions on a timetable, for tests and headless runs. A script file is JSON:
///
///   { "commands": [
///       { "frame": 30, "action": "tap",  "at": [0.0, -1.5], "holdFrames": 2 },
///       { "frame": 60, "action": "drag", "from": [0, -6], "to": [1.5, 0.5], "frames": 20 },
///       { "frame": 90, "action": "turn", "center": [1.5, 0.5], "radius": 1.2,
///         "fromDegrees": 0, "toDegrees": 45, "frames": 15 } ] }
///
/// Points are world units. `holdFrames` defaults to 0 and `frames` to 10. Unknown fields are
/// mistakes, not ignored.
class ScriptedInput {
 public:
  static constexpr int kDefaultFrames = 10;

  /// Keeps the timetable in frame order; actions of one frame stay in the order added.
  void Add(const ScriptCommand& command);
  /// Adds the commands of a script; `source` names it in errors. A script with any mistake
  /// adds nothing, and `error` says where the mistake is.
  bool LoadJson(std::string_view text, const std::string& source, std::string* error = nullptr);
  bool LoadFile(const std::string& path, std::string* error = nullptr);

  /// Hands `listener` every action due at or before `frame` that it has not had yet.
  void DeliverDue(long frame, IScriptListener& listener);
  bool Done() const { return _next == _commands.size(); }
  const std::vector<ScriptCommand>& Commands() const { return _commands; }

 private:
  std::vector<ScriptCommand> _commands;
  std::size_t _next = 0;
};

}  // namespace bw
