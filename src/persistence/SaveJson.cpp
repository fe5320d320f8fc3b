/*
 * Converts a save between its binary record and JSON, in both directions, for command-style use
 * with streams and exit codes. DumpFile reads the bytes and Dump turns the decoded record into
 * ordered JSON; WriteFile parses text, Parse checks it into a Data, and only then is the file
 * replaced. Dump and Parse throw on bad input, and the two file functions turn those exceptions
 * into a message and a return value of 1.
 */
#include "persistence/SaveJson.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <iterator>
#include <limits>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonFile.h"
#include "platform/storage/nrbf/FormatError.h"
#include "platform/storage/nrbf/Reader.h"

namespace bw {
namespace {

using SaveValue = nlohmann::json;

// Shared by both directions: Dump writes its keys in this order, and Parse refuses a key that is
// not listed. A name added here also needs its own branch in Dump unless it is a string list,
// which is what the last branch there assumes, and a line in Parse, or its value would be accepted
// and then ignored.
constexpr std::array<const char*, 7> kMembers = {"UnlockedLevelsRange", "UnlockedLevels", "CompletedLevels",
                                                 "SelectedBall",        "UnlockedBalls",  "AvailableStars",
                                                 "LevelsStars"};

std::string Shown(const SaveValue& value) { return ShownJson(value); }

// The text of `where` lands between two quotes, so callers can close and reopen them to point
// deeper: UnlockedLevels" item "2 comes out as member "UnlockedLevels" item "2".
[[noreturn]] void Expected(const std::string& where, const char* what, const SaveValue& got) {
  throw SaveJson::Error("member \"" + where + "\": expected " + what + ", got " + Shown(got));
}

std::int32_t ReadInt(const std::string& where, const SaveValue& value) {
  if (value.is_number_integer()) {
    // Unsigned values above the signed range must not wrap on the way in.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max())
      Expected(where, "a 32-bit integer", value);
    const auto n = value.get<std::int64_t>();
    if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
      return static_cast<std::int32_t>(n);
  }
  // Reached by numbers written with a fraction, even 3.0, by non-numbers, and by integers below
  // the range such as -3000000000. 3000000000 is refused by the unsigned check before it gets
  // here.
  Expected(where, "a 32-bit integer", value);
}

// One item of the wrong type refuses the whole list, and the error gives its position counted from
// 0. An empty array is valid here; a caller that needs an entry checks for that itself.
std::vector<std::string> ReadList(const std::string& name, const SaveValue& value) {
  if (!value.is_array()) Expected(name, "a list of strings", value);
  std::vector<std::string> items;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_string()) Expected(name + "\" item \"" + std::to_string(i), "a string", value[i]);
    items.push_back(value[i].get<std::string>());
  }
  return items;
}

}  // namespace

nlohmann::ordered_json SaveJson::Dump(std::span<const std::uint8_t> bytes) {
  const nrbf::Document document = nrbf::Reader::Read(bytes);
  const nrbf::ClassObject* record = document.RootObject();
  // The class name is compared before a member is read, so a well-formed file of another record
  // type fails with a description of its root and not with a puzzling member error.
  if (!record || record->ClassName() != Data::kClassName) {
    throw nrbf::FormatError("the file's root is " + document.Root().Describe() + ", not a " +
                            Data::kClassName);
  }
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  auto present = [&](const char* name) {
    const nrbf::Member* member = record->Find(name);
    return member && !member->value.IsNull();
  };
  for (const char* name : kMembers) {
    const std::string_view member(name);
    // Tested ahead of the typed getters, so they are called only for members that exist and are
    // not null.
    if (!present(name)) {
      out[name] = nullptr;
    } else if (member == "SelectedBall") {
      out[name] = record->GetString(name);
    } else if (member == "AvailableStars") {
      out[name] = record->GetInt(name);
    } else if (member == "LevelsStars") {
      // Set to an empty object first, so a map without entries is written as {} and stays distinct
      // from null, which means the member is absent.
      out[name] = nlohmann::ordered_json::object();
      for (const auto& [level, stars] : record->GetStringIntMap(name)) out[name][level] = stars;
    } else {
      out[name] = record->GetStringList(name);
    }
  }
  return out;
}

Data SaveJson::Parse(const SaveValue& json) {
  if (!json.is_object()) throw Error("expected a JSON object with the save's members, got " + Shown(json));
  for (const auto& [key, value] : json.items()) {
    if (std::find(kMembers.begin(), kMembers.end(), key) == kMembers.end()) {
      std::string names;
      for (const char* name : kMembers) names += std::string(names.empty() ? "" : ", ") + name;
      throw Error("unknown member \"" + key + "\"; a save has " + names);
    }
  }
  // Treats a missing key and an explicit null alike, which lets the null members that Dump writes
  // pass through Parse again. The pointer refers into `json` and is valid only while that lives.
  auto given = [&](const char* name) -> const SaveValue* {
    auto it = json.find(name);
    return it == json.end() || it->is_null() ? nullptr : &*it;
  };
  // Starting from the defaults means that each optional member below needs code only for the case
  // where it is given.
  Data data = Data::Default();
  for (const char* required : {"UnlockedLevelsRange", "UnlockedLevels"}) {
    if (!given(required)) throw Error(std::string("member \"") + required + "\" is required");
  }
  data.UnlockedLevelsRange = ReadList("UnlockedLevelsRange", *given("UnlockedLevelsRange"));
  data.UnlockedLevels = ReadList("UnlockedLevels", *given("UnlockedLevels"));
  if (data.UnlockedLevels.empty())
    throw Error("member \"UnlockedLevels\" must hold at least one level: the game opens the last one");
  if (const SaveValue* v = given("CompletedLevels")) data.CompletedLevels = ReadList("CompletedLevels", *v);
  if (const SaveValue* v = given("SelectedBall")) {
    if (!v->is_string()) Expected("SelectedBall", "a string", *v);
    data.SelectedBall = v->get<std::string>();
  }
  if (const SaveValue* v = given("UnlockedBalls")) data.UnlockedBalls = ReadList("UnlockedBalls", *v);
  if (const SaveValue* v = given("AvailableStars")) data.AvailableStars = ReadInt("AvailableStars", *v);
  if (const SaveValue* v = given("LevelsStars")) {
    if (!v->is_object()) Expected("LevelsStars", "an object from level name to 0 or 1", *v);
    for (const auto& [level, stars] : v->items()) {
      data.LevelsStars[level] = ReadInt("LevelsStars\" level \"" + level, stars);
      // Relies on CompletedLevels having been filled above, so the star block has to stay after
      // it. With CompletedLevels ["A"], an entry for "B" is refused, even one with 0 stars.
      const auto& done = data.CompletedLevels;
      if (std::find(done.begin(), done.end(), level) == done.end())
        throw Error("member \"LevelsStars\" level \"" + level +
                    "\" has a star entry but is not in CompletedLevels");
    }
  }
  return data;
}

int SaveJson::DumpFile(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  auto bytes = AtomicFile::Read(file);
  if (!bytes) {
    err << bytes.Error().message << "\n";
    return 1;
  }
  try {
    // The full text is built before the stream receives it, so a failure while decoding or
    // formatting leaves `out` without partial JSON.
    out << Dump(bytes.Value()).dump(2) << "\n";
    return 0;
  } catch (const std::exception& e) {
    err << file.string() << ": not a save file: " << e.what() << "\n";
    return 1;
  }
}

int SaveJson::WriteFile(const std::filesystem::path& file, std::istream& in, std::ostream& err) {
  Data data;
  try {
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // Errors of type DataFileError are printed as they stand, while the others, such as those
    // thrown by Parse, get the "stdin: " prefix.
    data = Parse(ParseJsonText<SaveValue>(text, "stdin"));
  } catch (const DataFileError& e) {
    err << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << "stdin: " << e.what() << "\n";
    return 1;
  }
  if (auto error = AtomicFile::Write(file, data.ToBytes())) {
    err << error->message << "\n";
    return 1;
  }
  return 0;
}

}  // namespace bw
