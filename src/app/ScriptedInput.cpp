#include "app/ScriptedInput.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

namespace bw {
namespace {

using nlohmann::json;

/// Thrown inside this file only, to leave a script at its first mistake.
struct ScriptMistake {
  std::string where;
  std::string what;
};

std::string Describe(const json& value) {
  std::string text = value.dump();
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

const json& Field(const json& entry, const std::string& where, const char* name) {
  auto it = entry.find(name);
  if (it == entry.end()) throw ScriptMistake{where + "/" + name, "missing"};
  return *it;
}

float Number(const json& value, const std::string& where) {
  if (!value.is_number()) throw ScriptMistake{where, "expected a number, got " + Describe(value)};
  return value.get<float>();
}

int Count(const json& value, const std::string& where, int least) {
  if (!value.is_number_integer() || value.get<long long>() < least || value.get<long long>() > 1000000000)
    throw ScriptMistake{where,
                        "expected a whole number from " + std::to_string(least) + ", got " + Describe(value)};
  return value.get<int>();
}

Vec2 Point(const json& value, const std::string& where) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    throw ScriptMistake{where, "expected a point [x, y], got " + Describe(value)};
  return {value[0].get<float>(), value[1].get<float>()};
}

void OnlyFields(const json& entry, const std::string& where, std::initializer_list<const char*> allowed) {
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; });
    if (!known) throw ScriptMistake{where + "/" + it.key(), "unknown field"};
  }
}

ScriptCommand ReadCommand(const json& entry, const std::string& where) {
  if (!entry.is_object()) throw ScriptMistake{where, "expected an object, got " + Describe(entry)};
  ScriptCommand command;
  command.frame = Count(Field(entry, where, "frame"), where + "/frame", 0);
  const json& action = Field(entry, where, "action");
  std::string name = action.is_string() ? action.get<std::string>() : std::string();
  auto frames = [&](int fallback) {
    auto it = entry.find("frames");
    return it == entry.end() ? fallback : Count(*it, where + "/frames", 1);
  };
  if (name == "tap") {
    OnlyFields(entry, where, {"frame", "action", "at", "holdFrames"});
    command.action = EScriptAction::Tap;
    command.point = Point(Field(entry, where, "at"), where + "/at");
    auto hold = entry.find("holdFrames");
    command.holdFrames = hold == entry.end() ? 0 : Count(*hold, where + "/holdFrames", 0);
  } else if (name == "drag") {
    OnlyFields(entry, where, {"frame", "action", "from", "to", "frames"});
    command.action = EScriptAction::Drag;
    command.point = Point(Field(entry, where, "from"), where + "/from");
    command.to = Point(Field(entry, where, "to"), where + "/to");
    command.frames = frames(ScriptedInput::kDefaultFrames);
  } else if (name == "turn") {
    OnlyFields(entry, where, {"frame", "action", "center", "radius", "fromDegrees", "toDegrees", "frames"});
    command.action = EScriptAction::Turn;
    command.point = Point(Field(entry, where, "center"), where + "/center");
    command.radius = Number(Field(entry, where, "radius"), where + "/radius");
    if (command.radius <= 0.0f) throw ScriptMistake{where + "/radius", "must be above zero"};
    command.fromDegrees = Number(Field(entry, where, "fromDegrees"), where + "/fromDegrees");
    command.toDegrees = Number(Field(entry, where, "toDegrees"), where + "/toDegrees");
    command.frames = frames(ScriptedInput::kDefaultFrames);
  } else {
    throw ScriptMistake{where + "/action", "expected \"tap\", \"drag\" or \"turn\", got " + Describe(action)};
  }
  return command;
}

}  // namespace

void ScriptedInput::Add(const ScriptCommand& command) {
  auto at =
      std::upper_bound(_commands.begin() + static_cast<std::ptrdiff_t>(_next), _commands.end(), command.frame,
                       [](long frame, const ScriptCommand& c) { return frame < c.frame; });
  _commands.insert(at, command);
}

bool ScriptedInput::LoadJson(std::string_view text, const std::string& source, std::string* error) {
  std::vector<ScriptCommand> read;
  try {
    json root = json::parse(text);
    if (!root.is_object()) throw ScriptMistake{"", "expected an object with \"commands\""};
    OnlyFields(root, "", {"commands"});
    const json& list = Field(root, "", "commands");
    if (!list.is_array()) throw ScriptMistake{"/commands", "expected a list, got " + Describe(list)};
    for (std::size_t i = 0; i < list.size(); ++i)
      read.push_back(ReadCommand(list[i], "/commands/" + std::to_string(i)));
  } catch (const json::parse_error& e) {
    if (error) *error = source + ": not valid JSON: " + e.what();
    return false;
  } catch (const ScriptMistake& m) {
    if (error) *error = source + (m.where.empty() ? "" : ": " + m.where.substr(1)) + ": " + m.what;
    return false;
  }
  for (const ScriptCommand& command : read) Add(command);
  return true;
}

bool ScriptedInput::LoadFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot open the script";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return LoadJson(text.str(), path, error);
}

void ScriptedInput::DeliverDue(long frame, IScriptListener& listener) {
  // A listener may add actions while it is told; they wait for their own frame.
  while (_next < _commands.size() && _commands[_next].frame <= frame) {
    ScriptCommand command = _commands[_next++];
    listener.OnScriptCommand(command);
  }
}

}  // namespace bw
