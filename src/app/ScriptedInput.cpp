/*
 * Keeps scripted actions sorted by frame, with the cursor _next dividing those already delivered
 * from those still waiting. JSON is checked strictly into a separate list and then merged through
 * Add, and DeliverDue moves the cursor on as it hands actions out. Delivered actions stay in the
 * list, so Done compares the cursor with the list's size.
 */
#include "app/ScriptedInput.h"

#include <algorithm>

#include "platform/storage/JsonFile.h"

namespace bw {
namespace {

// Fits a 32-bit int, so the cast in Count cannot overflow; even a start frame plus a duration, at
// most 2000000000, stays below 2147483647.
constexpr int kMostFrames = 1000000000;

int Count(const JsonField& value, int least) { return static_cast<int>(value.WholeFrom(least, kMostFrames)); }

// The fallback covers a missing key alone. A key that is present must pass the range check, so
// "frames": 0 is a mistake and does not become 10.
int Frames(const JsonField& entry, const char* name, int least, int fallback) {
  auto value = entry.Find(name);
  return value ? Count(*value, least) : fallback;
}

ScriptCommand ReadCommand(const JsonField& entry) {
  if (!entry.Value().is_object()) entry.Expected("an object");
  ScriptCommand command;
  command.frame = Count(entry["frame"], 0);
  // Choice yields the position of the matched word, so tap is 0, drag is 1 and turn falls to
  // default. The word list and the case labels must change together.
  switch (entry["action"].Choice({"tap", "drag", "turn"})) {
    case 0:
      entry.Keys({"frame", "action", "at", "holdFrames"});
      command.action = EScriptAction::Tap;
      command.point = entry["at"].Point();
      command.holdFrames = Frames(entry, "holdFrames", 0, 0);
      break;
    case 1:
      entry.Keys({"frame", "action", "from", "to", "frames"});
      command.action = EScriptAction::Drag;
      command.point = entry["from"].Point();
      command.to = entry["to"].Point();
      command.frames = Frames(entry, "frames", 1, ScriptedInput::kDefaultFrames);
      break;
    default:
      entry.Keys({"frame", "action", "center", "radius", "fromDegrees", "toDegrees", "frames"});
      command.action = EScriptAction::Turn;
      command.point = entry["center"].Point();
      command.radius = entry["radius"].Float();
      if (command.radius <= 0.0f) entry["radius"].Fail("must be above zero");
      command.fromDegrees = entry["fromDegrees"].Float();
      command.toDegrees = entry["toDegrees"].Float();
      command.frames = Frames(entry, "frames", 1, ScriptedInput::kDefaultFrames);
      break;
  }
  return command;
}

}  // namespace

void ScriptedInput::Add(const ScriptCommand& command) {
  // The search starts at _next, so a late action lands among the waiting ones and is still
  // delivered. With 30, 60 and 90 waiting, a new 60 goes between the old 60 and 90.
  auto at =
      std::upper_bound(_commands.begin() + static_cast<std::ptrdiff_t>(_next), _commands.end(), command.frame,
                       [](long frame, const ScriptCommand& c) { return frame < c.frame; });
  _commands.insert(at, command);
}

bool ScriptedInput::LoadJson(std::string_view text, const std::string& source, std::string* error) {
  // A mistake in the fifth command discards the four already read, leaving the timetable
  // untouched.
  std::vector<ScriptCommand> read;
  try {
    const auto doc = ParseJsonText<nlohmann::ordered_json>(text, source);
    JsonField root(doc, source);
    if (!doc.is_object()) root.Expected("an object with \"commands\"");
    root.Keys({"commands"});
    JsonField list = root["commands"];
    for (std::size_t i = 0; i < list.Size(); ++i) read.push_back(ReadCommand(list[i]));
  } catch (const DataFileError& e) {
    if (error) *error = e.what();
    return false;
  }
  for (const ScriptCommand& command : read) Add(command);
  return true;
}

bool ScriptedInput::LoadFile(const std::string& path, std::string* error) {
  FileResult<std::string> text = ReadDataFile(path);
  if (!text) {
    if (error) *error = text.Error().message;
    return false;
  }
  return LoadJson(text.Value(), path, error);
}

void ScriptedInput::DeliverDue(long frame, IScriptListener& listener) {
  // A listener may add actions while it is told; they wait for their own frame.
  while (_next < _commands.size() && _commands[_next].frame <= frame) {
    // Copied, with the cursor moved on, before the call: an Add from the listener may reallocate
    // the list and would leave a reference dangling.
    ScriptCommand command = _commands[_next++];
    listener.OnScriptCommand(command);
  }
}

}  // namespace bw
