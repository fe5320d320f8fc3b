/*
 * Checks how a `Data` record becomes bytes and comes back, with `ToBytes` and `FromBytes` as the
 * two ends. One test sends records through both, one parses the written bytes with `nrbf::Reader`
 * to pin down member names, types and order, and two build documents by hand and feed them to
 * `FromBytes` through `nrbf::Writer`. Those last two mark the border between a file that merely
 * lacks optional members, which is filled with defaults, and one that is refused with
 * `FormatError`.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "persistence/Data.h"
#include "platform/storage/nrbf/FormatError.h"
#include "platform/storage/nrbf/Reader.h"
#include "platform/storage/nrbf/Writer.h"

namespace bw {
namespace {

const std::string kRuntime = nrbf::kRuntimeLibrary;
// The element type carries its full library name inside the inner brackets, so a type string
// compares equal only when `kRuntime` matches as well.
const std::string kListOfString = "System.Collections.Generic.List`1[[System.String, " + kRuntime + "]]";

TEST(Data, RecordSurvivesTheFile) {
  Data data = Data::Default();
  data.UnlockedLevelsRange.push_back("21-40");
  data.UnlockedLevels = {"1", "2", "3", "21"};
  data.CompletedLevels = {"1", "2"};
  data.SelectedBall = "Comet";
  data.UnlockedBalls = {"Default", "Comet"};
  data.AvailableStars = 17;
  // Level 2 has an entry of 0, which must come back as an entry and not be dropped as if it were
  // missing.
  data.LevelsStars = {{"1", 1}, {"2", 0}};
  EXPECT_EQ(Data::FromBytes(data.ToBytes()), data);
  EXPECT_EQ(Data::FromBytes(Data::Default().ToBytes()), Data::Default());
}

TEST(Data, FileCarriesTheMembersInOrderWithTheirTypes) {
  const std::vector<std::uint8_t> bytes = Data::Default().ToBytes();
  const nrbf::Document document = nrbf::Reader::Read(bytes);
  const nrbf::ClassObject* record = document.RootObject();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->ClassName(), "System.Data.Data");
  EXPECT_EQ(record->Library(), "Ballworks, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  const std::string dictionary = "System.Collections.Generic.Dictionary`2[[System.String, " + kRuntime +
                                 "],[System.Int32, " + kRuntime + "]]";
  const std::vector<std::pair<std::string, nrbf::MemberType>> expected = {
      {"UnlockedLevelsRange", nrbf::MemberType::SystemClass(kListOfString)},
      {"UnlockedLevels", nrbf::MemberType::SystemClass(kListOfString)},
      {"CompletedLevels", nrbf::MemberType::SystemClass(kListOfString)},
      {"SelectedBall", nrbf::MemberType::String()},
      {"UnlockedBalls", nrbf::MemberType::SystemClass(kListOfString)},
      {"AvailableStars", nrbf::MemberType::Primitive(nrbf::PrimitiveType::Int32)},
      {"LevelsStars", nrbf::MemberType::SystemClass(dictionary)},
  };
  // Stops the test on a size mismatch, because the loop below indexes both lists with the same
  // `i`.
  ASSERT_EQ(record->Members().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(record->Members()[i].name, expected[i].first);
    EXPECT_EQ(record->Members()[i].type, expected[i].second) << expected[i].first;
  }
  // Header root 1, then the library record, then the record itself.
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[1], 1);
  // The header is one type byte and four 32-bit integers, 1 + 4 * 4 = 17 bytes, so index 17 is the
  // first byte after it.
  EXPECT_EQ(bytes[17], 12);
}

TEST(Data, OlderFileWithoutOptionalMembersTakesReadDefaults) {
  nrbf::Document document;
  // The library name is not what identifies a save: "Anything" is accepted here, while a different
  // class name is refused in the next test.
  nrbf::ClassObject& record = document.NewObject("System.Data.Data", nrbf::LibraryFullName("Anything"));
  const std::vector<std::string> ranges = {"1-20", "21-40"};
  const std::vector<std::string> levels = {"1", "2"};
  // These two lists are the required members; the other five are left out and must come back as
  // the values checked below.
  record.Add("UnlockedLevelsRange", document.NewStringList(ranges));
  record.Add("UnlockedLevels", document.NewStringList(levels));
  document.SetRoot(nrbf::Value::Of(record));

  const Data data = Data::FromBytes(nrbf::Writer::Write(document));
  EXPECT_EQ(data.UnlockedLevelsRange, ranges);
  EXPECT_EQ(data.UnlockedLevels, levels);
  EXPECT_THAT(data.CompletedLevels, ::testing::IsEmpty());
  EXPECT_EQ(data.SelectedBall, "Default");
  EXPECT_THAT(data.UnlockedBalls, ::testing::ElementsAre("Default"));
  EXPECT_EQ(data.AvailableStars, 0);
  EXPECT_THAT(data.LevelsStars, ::testing::IsEmpty());
}

TEST(Data, FileThatIsNotASaveRecordIsRefused) {
  struct Case {
    const char* name;
    // Receives the document too, because a replacement value such as a string has to be made by
    // the document it goes into.
    std::function<void(nrbf::Document&, nrbf::ClassObject&)> change;
    std::string className = "System.Data.Data";
  };
  // The changes address members by position, so they rely on the order of the `Add` calls below: 0
  // is the range list, 1 the level list and 5 the stars.
  const std::vector<Case> cases = {
      {"no level list",
       [](nrbf::Document&, nrbf::ClassObject& r) { r.Members().erase(r.Members().begin() + 1); }},
      {"null range list",
       [](nrbf::Document&, nrbf::ClassObject& r) { r.Members()[0].value = nrbf::Value(); }},
      {"stars as text",
       [](nrbf::Document& d, nrbf::ClassObject& r) { r.Members()[5].value = d.NewString("3"); }},
      {"another class", [](nrbf::Document&, nrbf::ClassObject&) {}, "System.Data.Other"},
  };
  for (const Case& c : cases) {
    nrbf::Document document;
    nrbf::ClassObject& record = document.NewObject(c.className, nrbf::LibraryFullName("Ballworks"));
    const Data defaults = Data::Default();
    record.Add("UnlockedLevelsRange", document.NewStringList(defaults.UnlockedLevelsRange));
    record.Add("UnlockedLevels", document.NewStringList(defaults.UnlockedLevels));
    record.Add("CompletedLevels", document.NewStringList({}));
    record.Add("SelectedBall", document.NewString("Default"));
    record.Add("UnlockedBalls", document.NewStringList(defaults.UnlockedBalls));
    // Declared as Object, so the slot can hold the integer or the string that the "stars as text"
    // case puts there. `LevelsStars` is left out of every case; it is optional, so its absence is
    // not what causes the refusal.
    record.Add("AvailableStars", nrbf::MemberType::Object(), std::int32_t{0});
    c.change(document, record);
    document.SetRoot(nrbf::Value::Of(record));
    EXPECT_THROW(Data::FromBytes(nrbf::Writer::Write(document)), nrbf::FormatError) << c.name;
  }
  // Starts with the header's type byte 0 but ends after four bytes, well short of a whole header.
  const std::vector<std::uint8_t> garbage = {0, 1, 2, 3};
  EXPECT_THROW(Data::FromBytes(garbage), nrbf::FormatError);
}

}  // namespace
}  // namespace bw
