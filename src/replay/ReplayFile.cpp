#include "replay/ReplayFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/storage/AtomicFile.h"

namespace bw {
namespace {

// Single-precision numbers, so that each value is written in its shortest form and read back
// through the same rounding it was written with: a replay plays bit for bit.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

constexpr long long kMaxTick = 1000000000;

/// Thrown inside this file only, to leave a replay at its first mistake.
struct ReplayMistake {
  std::string where;
  std::string what;
};

std::string Describe(const Json& value) {
  std::string text = value.dump();
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

const Json& Field(const Json& entry, const std::string& where, const char* name) {
  auto it = entry.find(name);
  if (it == entry.end()) throw ReplayMistake{where + "/" + name, "missing"};
  return *it;
}

const Json* OptionalField(const Json& entry, const char* name) {
  auto it = entry.find(name);
  return it == entry.end() ? nullptr : &*it;
}

float Number(const Json& value, const std::string& where) {
  if (!value.is_number() || !std::isfinite(value.get<float>()))
    throw ReplayMistake{where, "expected a number, got " + Describe(value)};
  return value.get<float>();
}

long long Whole(const Json& value, const std::string& where, long long least) {
  if (!value.is_number_integer() || value.get<long long>() < least || value.get<long long>() > kMaxTick)
    throw ReplayMistake{where,
                        "expected a whole number from " + std::to_string(least) + ", got " + Describe(value)};
  return value.get<long long>();
}

bool Flag(const Json& value, const std::string& where) {
  if (!value.is_boolean()) throw ReplayMistake{where, "expected true or false, got " + Describe(value)};
  return value.get<bool>();
}

std::string Text(const Json& value, const std::string& where) {
  if (!value.is_string() || value.get<std::string>().empty())
    throw ReplayMistake{where, "expected a name, got " + Describe(value)};
  return value.get<std::string>();
}

Vec2 Point(const Json& value, const std::string& where) {
  if (!value.is_array() || value.size() != 2)
    throw ReplayMistake{where, "expected [x, y], got " + Describe(value)};
  return {Number(value[0], where + "/0"), Number(value[1], where + "/1")};
}

EDraggableType Kind(const Json& value, const std::string& where) {
  if (value.is_string()) {
    for (const auto& [kind, name] : EnumNames<EDraggableType>::kEntries)
      if (value.get<std::string>() == name) return kind;
  }
  throw ReplayMistake{where, "expected one of " + EnumChoices<EDraggableType>() + ", got " + Describe(value)};
}

void OnlyFields(const Json& entry, const std::string& where, std::initializer_list<const char*> allowed) {
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; });
    if (!known) throw ReplayMistake{where + "/" + it.key(), "unknown field"};
  }
}

constexpr std::pair<EReplayAction, const char*> kActionNames[] = {{EReplayAction::Place, "place"},
                                                                  {EReplayAction::Move, "move"},
                                                                  {EReplayAction::Turn, "turn"},
                                                                  {EReplayAction::TapBall, "tapBall"},
                                                                  {EReplayAction::Pause, "pause"}};

const char* ActionName(EReplayAction action) {
  for (const auto& [a, name] : kActionNames)
    if (a == action) return name;
  return "?";
}

// What the actions before the one being read have left, to judge the next one by.
struct ReadState {
  long previousTick = 0;
  int placed = 0;
  bool paused = false;
};

ReplayAction ReadAction(const Json& entry, const std::string& where, ReadState& state) {
  if (!entry.is_object()) throw ReplayMistake{where, "expected an object, got " + Describe(entry)};
  ReplayAction a;
  a.tick = static_cast<long>(Whole(Field(entry, where, "tick"), where + "/tick", 0));
  if (a.tick < state.previousTick)
    throw ReplayMistake{where + "/tick", std::to_string(a.tick) +
                                             " comes before the previous action's tick " +
                                             std::to_string(state.previousTick)};
  state.previousTick = a.tick;

  const Json& action = Field(entry, where, "action");
  const char* found = nullptr;
  for (const auto& [kind, name] : kActionNames) {
    if (action.is_string() && action.get<std::string>() == name) {
      a.action = kind;
      found = name;
    }
  }
  if (!found)
    throw ReplayMistake{
        where + "/action",
        "expected \"place\", \"move\", \"turn\", \"tapBall\" or \"pause\", got " + Describe(action)};

  auto piece = [&] {
    int index = static_cast<int>(Whole(Field(entry, where, "piece"), where + "/piece", 0));
    if (index >= state.placed)
      throw ReplayMistake{where + "/piece", "there is no piece " + std::to_string(index) + ": " +
                                                std::to_string(state.placed) +
                                                " placed before this action (counted from 0)"};
    return index;
  };
  auto liftedAt = [&] {
    const Json* lifted = OptionalField(entry, "liftedAt");
    if (!lifted) return a.tick;
    long at = static_cast<long>(Whole(*lifted, where + "/liftedAt", 0));
    if (at > a.tick)
      throw ReplayMistake{where + "/liftedAt",
                          std::to_string(at) + " is after the action's tick " + std::to_string(a.tick)};
    return at;
  };
  auto path = [&] {
    std::vector<ReplayPose> poses;
    const Json* list = OptionalField(entry, "path");
    if (!list) return poses;
    const std::string at = where + "/path";
    if (!list->is_array())
      throw ReplayMistake{at, "expected a list of [tick, x, y, degrees], got " + Describe(*list)};
    long previous = a.liftedAt;
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& p = (*list)[i];
      const std::string here = at + "/" + std::to_string(i);
      if (!p.is_array() || p.size() != 4)
        throw ReplayMistake{here, "expected [tick, x, y, degrees], got " + Describe(p)};
      ReplayPose pose;
      pose.tick = static_cast<long>(Whole(p[0], here + "/0", 0));
      if (pose.tick < previous || pose.tick > a.tick)
        throw ReplayMistake{here + "/0", "tick " + std::to_string(pose.tick) + " is not between " +
                                             std::to_string(previous) + " and the action's tick " +
                                             std::to_string(a.tick)};
      previous = pose.tick;
      pose.position = {Number(p[1], here + "/1"), Number(p[2], here + "/2")};
      pose.rotation = Number(p[3], here + "/3");
      poses.push_back(pose);
    }
    return poses;
  };
  switch (a.action) {
    case EReplayAction::Place: {
      OnlyFields(entry, where,
                 {"tick", "action", "kind", "position", "rotation", "entry", "liftedAt", "path"});
      a.kind = Kind(Field(entry, where, "kind"), where + "/kind");
      a.position = Point(Field(entry, where, "position"), where + "/position");
      if (const Json* r = OptionalField(entry, "rotation")) a.rotation = Number(*r, where + "/rotation");
      if (const Json* e = OptionalField(entry, "entry")) a.entry = Text(*e, where + "/entry");
      a.liftedAt = liftedAt();
      a.path = path();
      if (a.entry.empty() && (a.liftedAt != a.tick || !a.path.empty()))
        throw ReplayMistake{where + "/entry", "missing: only a piece carried out of a tray entry is lifted"};
      ++state.placed;
      break;
    }
    case EReplayAction::Move:
      OnlyFields(entry, where, {"tick", "action", "piece", "position", "liftedAt", "path"});
      a.piece = piece();
      a.position = Point(Field(entry, where, "position"), where + "/position");
      a.liftedAt = liftedAt();
      a.path = path();
      break;
    case EReplayAction::Turn:
      OnlyFields(entry, where, {"tick", "action", "piece", "rotation", "liftedAt", "path"});
      a.piece = piece();
      a.rotation = Number(Field(entry, where, "rotation"), where + "/rotation");
      a.liftedAt = liftedAt();
      a.path = path();
      break;
    case EReplayAction::TapBall:
      OnlyFields(entry, where, {"tick", "action"});
      break;
    case EReplayAction::Pause:
      OnlyFields(entry, where, {"tick", "action", "on"});
      a.on = Flag(Field(entry, where, "on"), where + "/on");
      if (a.on == state.paused)
        throw ReplayMistake{where + "/on", a.on ? "the game is paused already" : "the game is not paused"};
      state.paused = a.on;
      break;
  }
  return a;
}

ReplayResult ReadResult(const Json& entry, const std::string& where) {
  if (!entry.is_object()) throw ReplayMistake{where, "expected an object, got " + Describe(entry)};
  OnlyFields(entry, where, {"completed", "tries", "time", "tick"});
  ReplayResult r;
  r.completed = Flag(Field(entry, where, "completed"), where + "/completed");
  r.tries = static_cast<int>(Whole(Field(entry, where, "tries"), where + "/tries", 1));
  r.time = Number(Field(entry, where, "time"), where + "/time");
  if (r.time < 0.0f) throw ReplayMistake{where + "/time", "must not be below zero"};
  r.tick = static_cast<long>(Whole(Field(entry, where, "tick"), where + "/tick", 0));
  return r;
}

Json Point(Vec2 p) { return Json::array({p.x, p.y}); }

Json PathJson(const std::vector<ReplayPose>& path) {
  Json out = Json::array();
  for (const ReplayPose& p : path)
    out.push_back(Json::array({static_cast<std::int64_t>(p.tick), p.position.x, p.position.y, p.rotation}));
  return out;
}

Json ActionJson(const ReplayAction& a) {
  Json out = Json::object();
  out["tick"] = static_cast<std::int64_t>(a.tick);
  out["action"] = ActionName(a.action);
  switch (a.action) {
    case EReplayAction::Place:
      out["kind"] = std::string(EnumName(a.kind));
      out["position"] = Point(a.position);
      out["rotation"] = a.rotation;
      if (!a.entry.empty()) {
        out["entry"] = a.entry;
        out["liftedAt"] = static_cast<std::int64_t>(a.liftedAt);
        if (!a.path.empty()) out["path"] = PathJson(a.path);
      }
      break;
    case EReplayAction::Move:
      out["piece"] = a.piece;
      out["position"] = Point(a.position);
      out["liftedAt"] = static_cast<std::int64_t>(a.liftedAt);
      if (!a.path.empty()) out["path"] = PathJson(a.path);
      break;
    case EReplayAction::Turn:
      out["piece"] = a.piece;
      out["rotation"] = a.rotation;
      out["liftedAt"] = static_cast<std::int64_t>(a.liftedAt);
      if (!a.path.empty()) out["path"] = PathJson(a.path);
      break;
    case EReplayAction::TapBall:
      break;
    case EReplayAction::Pause:
      out["on"] = a.on;
      break;
  }
  return out;
}

}  // namespace

std::optional<Replay> ReplayFile::Parse(std::string_view text, const std::string& source,
                                        std::string* error) {
  Replay replay;
  try {
    Json root = Json::parse(text);
    if (!root.is_object())
      throw ReplayMistake{"", "expected an object with \"version\", \"level\" and \"actions\""};
    OnlyFields(root, "", {"version", "level", "actions", "result"});
    const Json& version = Field(root, "", "version");
    if (!version.is_number_integer() || version.get<long long>() != Replay::kVersion)
      throw ReplayMistake{"/version",
                          "expected " + std::to_string(Replay::kVersion) + ", got " + Describe(version)};
    replay.level = Text(Field(root, "", "level"), "/level");
    const Json& list = Field(root, "", "actions");
    if (!list.is_array()) throw ReplayMistake{"/actions", "expected a list, got " + Describe(list)};
    ReadState state;
    for (std::size_t i = 0; i < list.size(); ++i)
      replay.actions.push_back(ReadAction(list[i], "/actions/" + std::to_string(i), state));
    if (const Json* result = OptionalField(root, "result")) replay.result = ReadResult(*result, "/result");
  } catch (const Json::parse_error& e) {
    if (error) *error = source + ": not valid JSON: " + e.what();
    return std::nullopt;
  } catch (const Json::out_of_range& e) {
    if (error) *error = source + ": a number is too large for a replay: " + e.what();
    return std::nullopt;
  } catch (const ReplayMistake& m) {
    if (error) *error = source + (m.where.empty() ? "" : ": " + m.where.substr(1)) + ": " + m.what;
    return std::nullopt;
  }
  return replay;
}

std::optional<Replay> ReplayFile::Load(const std::filesystem::path& path, std::string* error) {
  auto bytes = AtomicFile::Read(path);
  if (!bytes) {
    if (error)
      *error = bytes.Error().kind == FileError::Kind::NotFound ? path.string() + ": there is no such replay"
                                                               : bytes.Error().message;
    return std::nullopt;
  }
  const auto& data = bytes.Value();
  return Parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), path.string(),
               error);
}

std::string ReplayFile::ToJson(const Replay& replay) {
  // One action a line, so that two replays of one level compare line by line.
  std::string out = "{\n  \"version\": " + std::to_string(Replay::kVersion) +
                    ",\n  \"level\": " + Json(replay.level).dump() + ",\n  \"actions\": [";
  for (std::size_t i = 0; i < replay.actions.size(); ++i)
    out += (i == 0 ? "\n    " : ",\n    ") + ActionJson(replay.actions[i]).dump();
  out += replay.actions.empty() ? "]" : "\n  ]";
  if (replay.result) {
    Json result = Json::object();
    result["completed"] = replay.result->completed;
    result["tries"] = replay.result->tries;
    result["time"] = replay.result->time;
    result["tick"] = static_cast<std::int64_t>(replay.result->tick);
    out += ",\n  \"result\": " + result.dump();
  }
  out += "\n}\n";
  return out;
}

bool ReplayFile::Save(const Replay& replay, const std::filesystem::path& path, std::string* error) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) {
    if (error) *error = "cannot make the folder " + path.parent_path().string() + ": " + ec.message();
    return false;
  }
  if (auto failed = AtomicFile::Write(path, ToJson(replay))) {
    if (error) *error = failed->message;
    return false;
  }
  return true;
}

}  // namespace bw
