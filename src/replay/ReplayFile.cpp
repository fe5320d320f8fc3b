/*
 * Turns a Replay into JSON text and back, checking the content as it is read. Parse walks the
 * document through Field wrappers, and a failed check ends the whole read: the DataFileError is
 * caught there and becomes the error text and an empty result. Actions are read strictly in list
 * order, since one ReadState carries the last tick, the piece count and the pause state from each
 * to the next. Load puts a file read in front of Parse, and Save writes what ToJson builds.
 */
#include "replay/ReplayFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonFile.h"

namespace bw {
namespace {

// Single-precision numbers, so that each value is written in its shortest form and read back
// through the same rounding it was written with: a replay plays bit for bit.
using ReplayJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                        std::uint64_t, float>;

// Upper limit given for the whole numbers read through Whole, ticks as well as piece numbers and
// tries. It fits a 32-bit int (at most 2147483647), so the casts to int and long after the check
// lose nothing.
constexpr long long kMaxTick = 1000000000;

using Field = BasicJsonField<ReplayJson>;

float Number(const Field& value) { return value.Float(); }

long long Whole(const Field& value, long long least) { return value.WholeFrom(least, kMaxTick); }

EDraggableType Kind(const Field& value) {
  if (value.Value().is_string()) {
    for (const auto& [kind, name] : EnumNames<EDraggableType>::kEntries)
      if (value.Value().template get_ref<const std::string&>() == name) return kind;
  }
  // Reached by a value that is no string and by an unknown name alike. No return follows, so this
  // call has to leave by throwing.
  value.Expected("one of " + EnumChoices<EDraggableType>());
}

// ReadAction picks a row by the position of the name in its own list of choices, so both lists
// must keep the same order: "turn" is choice 2 there and row 2 here, counted from 0.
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

ReplayAction ReadAction(const Field& entry, ReadState& state) {
  if (!entry.Value().is_object()) entry.Expected("an object");
  ReplayAction a;
  a.tick = static_cast<long>(Whole(entry["tick"], 0));
  // Equal ticks pass: a pause and a resume may both stand at 150, and the list order decides
  // between them.
  if (a.tick < state.previousTick)
    entry["tick"].Fail(std::to_string(a.tick) + " comes before the previous action's tick " +
                       std::to_string(state.previousTick));
  state.previousTick = a.tick;

  a.action = kActionNames[entry["action"].Choice({"place", "move", "turn", "tapBall", "pause"})].first;

  // Checks the number against the places already read: after two of them 0 and 1 pass and 2 fails.
  auto piece = [&] {
    int index = static_cast<int>(Whole(entry["piece"], 0));
    if (index >= state.placed)
      entry["piece"].Fail("there is no piece " + std::to_string(index) + ": " + std::to_string(state.placed) +
                          " placed before this action (counted from 0)");
    return index;
  };
  auto liftedAt = [&] {
    auto lifted = entry.Find("liftedAt");
    if (!lifted) return a.tick;
    long at = static_cast<long>(Whole(*lifted, 0));
    if (at > a.tick)
      lifted->Fail(std::to_string(at) + " is after the action's tick " + std::to_string(a.tick));
    return at;
  };
  // Needs a.liftedAt to be set already, as it is the lower limit for the first pose; each pose
  // then becomes the limit for the next. With a lift at 30 and the action at 40, poses at 30, 31
  // and 35 pass, while 29 or 41 fails. Two poses may share a tick.
  auto path = [&] {
    std::vector<ReplayPose> poses;
    auto list = entry.Find("path");
    if (!list) return poses;
    if (!list->Value().is_array()) list->Expected("a list of [tick, x, y, degrees]");
    long previous = a.liftedAt;
    for (std::size_t i = 0; i < list->Size(); ++i) {
      const Field p = (*list)[i];
      if (!p.Value().is_array() || p.Size() != 4) p.Expected("[tick, x, y, degrees]");
      ReplayPose pose;
      pose.tick = static_cast<long>(Whole(p[std::size_t{0}], 0));
      if (pose.tick < previous || pose.tick > a.tick)
        p[std::size_t{0}].Fail("tick " + std::to_string(pose.tick) + " is not between " +
                               std::to_string(previous) + " and the action's tick " + std::to_string(a.tick));
      previous = pose.tick;
      pose.position = {Number(p[std::size_t{1}]), Number(p[std::size_t{2}])};
      pose.rotation = Number(p[std::size_t{3}]);
      poses.push_back(pose);
    }
    return poses;
  };
  switch (a.action) {
    case EReplayAction::Place: {
      entry.Keys({"tick", "action", "kind", "position", "rotation", "entry", "liftedAt", "path"});
      a.kind = Kind(entry["kind"]);
      a.position = entry["position"].Point();
      if (auto r = entry.Find("rotation")) a.rotation = Number(*r);
      if (auto e = entry.Find("entry")) a.entry = e->Name();
      a.liftedAt = liftedAt();
      a.path = path();
      // Without an entry there is no lift to play, so a path or an earlier liftedAt would have no
      // meaning. A liftedAt equal to the tick gets through, being the same as the default.
      if (a.entry.empty() && (a.liftedAt != a.tick || !a.path.empty()))
        throw DataFileError(entry.File(), entry.Path() + "/entry",
                            "missing: only a piece carried out of a tray entry is lifted");
      // Raised only after this action is read, so the first place leaves 1 behind and its piece is
      // number 0.
      ++state.placed;
      break;
    }
    case EReplayAction::Move:
      entry.Keys({"tick", "action", "piece", "position", "liftedAt", "path"});
      a.piece = piece();
      a.position = entry["position"].Point();
      a.liftedAt = liftedAt();
      a.path = path();
      break;
    case EReplayAction::Turn:
      entry.Keys({"tick", "action", "piece", "rotation", "liftedAt", "path"});
      a.piece = piece();
      a.rotation = Number(entry["rotation"]);
      a.liftedAt = liftedAt();
      a.path = path();
      break;
    case EReplayAction::TapBall:
      entry.Keys({"tick", "action"});
      break;
    case EReplayAction::Pause:
      entry.Keys({"tick", "action", "on"});
      a.on = entry["on"].Bool();
      // ReplayActor fires the same PauseGame signal for both values of "on", so the values have to
      // alternate for a toggle to match them. The state starts as not paused, hence the first
      // pause must have "on" true.
      if (a.on == state.paused)
        entry["on"].Fail(a.on ? "the game is paused already" : "the game is not paused");
      state.paused = a.on;
      break;
  }
  return a;
}

ReplayResult ReadResult(const Field& entry) {
  entry.Keys({"completed", "tries", "time", "tick"});
  ReplayResult r;
  r.completed = entry["completed"].Bool();
  r.tries = static_cast<int>(Whole(entry["tries"], 1));
  r.time = Number(entry["time"]);
  if (r.time < 0.0f) entry["time"].Fail("must not be below zero");
  r.tick = static_cast<long>(Whole(entry["tick"], 0));
  return r;
}

ReplayJson Point(Vec2 p) { return ReplayJson::array({p.x, p.y}); }

ReplayJson PathJson(const std::vector<ReplayPose>& path) {
  ReplayJson out = ReplayJson::array();
  for (const ReplayPose& p : path)
    out.push_back(
        ReplayJson::array({static_cast<std::int64_t>(p.tick), p.position.x, p.position.y, p.rotation}));
  return out;
}

// The ordered map keeps the fields in the order they are set here. Each kind may write only keys
// that ReadAction lists for it, or the file would not load again.
ReplayJson ActionJson(const ReplayAction& a) {
  ReplayJson out = ReplayJson::object();
  out["tick"] = static_cast<std::int64_t>(a.tick);
  out["action"] = ActionName(a.action);
  switch (a.action) {
    case EReplayAction::Place:
      out["kind"] = std::string(EnumName(a.kind));
      out["position"] = Point(a.position);
      out["rotation"] = a.rotation;
      // A piece put straight on the board has no lift, so liftedAt is left out and reads back as
      // the tick.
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
    const ReplayJson doc = ParseJsonText<ReplayJson>(text, source);
    const Field root(doc, source);
    if (!doc.is_object()) root.Expected("an object with \"version\", \"level\" and \"actions\"");
    root.Keys({"version", "level", "actions", "result"});
    const Field version = root["version"];
    // The integer test comes first because get would cut 1.5 down to 1 and let it pass.
    if (!doc["version"].is_number_integer() || doc["version"].get<std::int64_t>() != Replay::kVersion)
      version.Expected(std::to_string(Replay::kVersion));
    replay.level = root["level"].Name();
    // A replay names its level, never a file: "7", not "../../somewhere/else".
    if (!IsPlainName(replay.level)) root["level"].Expected("a level's name");
    const Field list = root["actions"];
    ReadState state;
    for (std::size_t i = 0; i < list.Size(); ++i) replay.actions.push_back(ReadAction(list[i], state));
    if (auto result = root.Find("result")) replay.result = ReadResult(*result);
  } catch (const DataFileError& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  return replay;
}

// Only a file that is not there gets a message made here; other read failures pass on their own.
// The path becomes the source, so mistakes in the content name the file too.
std::optional<Replay> ReplayFile::Load(const std::filesystem::path& path, std::string* error) {
  FileResult<std::string> text = ReadDataFile(path);
  if (!text) {
    if (error)
      *error = text.Error().kind == FileError::Kind::NotFound ? path.string() + ": there is no such replay"
                                                              : text.Error().message;
    return std::nullopt;
  }
  return Parse(text.Value(), path.string(), error);
}

std::string ReplayFile::ToJson(const Replay& replay) {
  // One action a line, so that two replays of one level compare line by line.
  std::string out = "{\n  \"version\": " + std::to_string(Replay::kVersion) +
                    ",\n  \"level\": " + ReplayJson(replay.level).dump() + ",\n  \"actions\": [";
  // The comma goes in front of every action but the first, so none trails at the end; with no
  // actions the list closes as "[]".
  for (std::size_t i = 0; i < replay.actions.size(); ++i)
    out += (i == 0 ? "\n    " : ",\n    ") + ActionJson(replay.actions[i]).dump();
  out += replay.actions.empty() ? "]" : "\n  ]";
  if (replay.result) {
    ReplayJson result = ReplayJson::object();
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
  // create_directories also returns false when the folder exists already, so only the error code
  // tells a failure. A bare file name has no parent and leaves the code clear.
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
