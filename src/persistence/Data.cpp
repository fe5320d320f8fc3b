/*
 * Converts the player's progress between memory and the bytes of an nrbf document holding one
 * class object. `ToBytes` and `FromBytes` must use the same member names: after a rename on one
 * side a required list makes the read throw, while other members silently fall back to their
 * defaults.
 */
#include "persistence/Data.h"

#include "platform/storage/nrbf/FormatError.h"
#include "platform/storage/nrbf/Reader.h"
#include "platform/storage/nrbf/Writer.h"

namespace bw {
namespace {

constexpr const char* kDefaultBall = "Default";

// Tells a list that is absent or null, which throws, from one that is present.
std::vector<std::string> RequiredList(const nrbf::ClassObject& record, const char* name) {
  const nrbf::Member* member = record.Find(name);
  if (!member || member->value.IsNull()) {
    throw nrbf::FormatError(std::string("the save record has no ") + name);
  }
  return record.GetStringList(name);
}

}  // namespace

Data Data::Default() {
  Data data;
  data.UnlockedLevelsRange = {"1-20"};
  data.UnlockedLevels = {"1"};
  data.SelectedBall = kDefaultBall;
  data.UnlockedBalls = {kDefaultBall};
  return data;
}

Data Data::FromBytes(std::span<const std::uint8_t> bytes) {
  const nrbf::Document document = nrbf::Reader::Read(bytes);
  const nrbf::ClassObject* record = document.RootObject();
  // `record` is null when the root is no class object, so this is tested before its name is read.
  if (!record || record->ClassName() != kClassName) {
    throw nrbf::FormatError("the file's root is " + document.Root().Describe() + ", not a " + kClassName);
  }
  // Filled as a local, so a throw halfway hands the caller no partly read record.
  Data data;
  data.UnlockedLevelsRange = RequiredList(*record, "UnlockedLevelsRange");
  data.UnlockedLevels = RequiredList(*record, "UnlockedLevels");
  data.CompletedLevels = record->GetStringList("CompletedLevels");
  data.SelectedBall = record->GetString("SelectedBall", kDefaultBall);
  data.UnlockedBalls = record->GetStringList("UnlockedBalls", {kDefaultBall});
  data.AvailableStars = record->GetInt("AvailableStars", 0);
  data.LevelsStars = record->GetStringIntMap("LevelsStars");
  return data;
}

std::vector<std::uint8_t> Data::ToBytes() const {
  nrbf::Document document;
  nrbf::ClassObject& record = document.NewObject(kClassName, nrbf::LibraryFullName(kLibraryName));
  record.Add("UnlockedLevelsRange", document.NewStringList(UnlockedLevelsRange));
  record.Add("UnlockedLevels", document.NewStringList(UnlockedLevels));
  record.Add("CompletedLevels", document.NewStringList(CompletedLevels));
  record.Add("SelectedBall", document.NewString(SelectedBall));
  record.Add("UnlockedBalls", document.NewStringList(UnlockedBalls));
  record.Add("AvailableStars", AvailableStars);
  record.Add("LevelsStars", document.NewStringIntMap(LevelsStars));
  // The root is what `FromBytes` looks up through `RootObject`, so the record must be set as such
  // before writing.
  document.SetRoot(nrbf::Value::Of(record));
  return nrbf::Writer::Write(document);
}

}  // namespace bw
