/*
 * Exercises the JSON view of a save in both directions: `Dump` and `DumpFile` turn save bytes into
 * JSON, `Parse` and `WriteFile` turn JSON back into a record or a file. `Dump` and `Parse` work in
 * memory and report trouble by throwing, while the file versions return 0 or 1 and put their
 * message on an error stream. The tests chain the two directions, so what is dumped must be
 * accepted again unchanged. Bad input must leave an existing save as it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "persistence/SaveJson.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/TempFolder.h"
#include "platform/storage/nrbf/FormatError.h"
#include "platform/storage/nrbf/Writer.h"

namespace bw {
namespace {

using SaveValue = nlohmann::json;

// A record that differs from the defaults and that `Parse` accepts: both levels with a star entry
// are also in `CompletedLevels`, which is a rule it enforces.
Data Progress() {
  Data data = Data::Default();
  data.UnlockedLevels = {"1", "2", "3"};
  data.CompletedLevels = {"1", "2"};
  data.SelectedBall = "Marble";
  data.UnlockedBalls = {"Default", "Marble"};
  data.AvailableStars = 4;
  data.LevelsStars = {{"1", 1}, {"2", 0}};
  return data;
}

TEST(SaveJson, DumpShowsEveryMemberInFileOrderAndParseReadsItBack) {
  // The ordered JSON type keeps members in insertion order; the plain `nlohmann::json` sorts its
  // keys, so the order check below would say nothing with it.
  const nlohmann::ordered_json dumped = SaveJson::Dump(Progress().ToBytes());
  std::vector<std::string> keys;
  for (const auto& [key, value] : dumped.items()) keys.push_back(key);
  EXPECT_THAT(keys, ::testing::ElementsAre("UnlockedLevelsRange", "UnlockedLevels", "CompletedLevels",
                                           "SelectedBall", "UnlockedBalls", "AvailableStars", "LevelsStars"));
  EXPECT_EQ(dumped["AvailableStars"], 4);
  // Both sides go through the plain type, so the order of the levels inside the object does not
  // affect the comparison.
  EXPECT_EQ(SaveValue::parse(dumped["LevelsStars"].dump()), SaveValue::parse(R"({"1": 1, "2": 0})"));
  EXPECT_EQ(SaveJson::Parse(SaveValue::parse(dumped.dump())), Progress());
}

TEST(SaveJson, MembersAnOlderFileLacksAreNullAndReadAsDefaults) {
  nrbf::Document document;
  nrbf::ClassObject& record = document.NewObject(Data::kClassName, nrbf::LibraryFullName(Data::kLibraryName));
  const std::vector<std::string> ranges = {"1-20"};
  const std::vector<std::string> levels = {"1", "2"};
  record.Add("UnlockedLevelsRange", document.NewStringList(ranges));
  record.Add("UnlockedLevels", document.NewStringList(levels));
  // Present but null, unlike the other four, which are not added at all; both kinds must be dumped
  // as null.
  record.Add("SelectedBall", nrbf::Value());
  document.SetRoot(nrbf::Value::Of(record));
  const nlohmann::ordered_json dumped = SaveJson::Dump(nrbf::Writer::Write(document));
  // The record holds three members, yet all seven appear, so someone editing the dump sees every
  // name that can be filled in.
  EXPECT_EQ(dumped.size(), 7u);
  for (const char* absent :
       {"CompletedLevels", "SelectedBall", "UnlockedBalls", "AvailableStars", "LevelsStars"})
    EXPECT_TRUE(dumped[absent].is_null()) << absent;

  Data expected = Data::Default();
  expected.UnlockedLevels = levels;
  EXPECT_EQ(SaveJson::Parse(SaveValue::parse(dumped.dump())), expected);
}

TEST(SaveJson, BadRecordsNameTheMemberAndWhatWasExpected) {
  // Pairs a JSON text with a fragment of the message it must cause. A required member that is null
  // counts as missing. List items are numbered from 0, so the 2 in `["1", 2]` is item "1". Numbers
  // are not converted: 2.5 is not cut to 2, `true` is not read as 1, and 4294967296, which is 2 to
  // the power 32 and would wrap to 0 in 32 bits, is refused. A misspelt name is an error too, not
  // silently ignored.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"([1, 2])", "expected a JSON object"},
      {R"({"UnlockedLevels": ["1"]})", "member \"UnlockedLevelsRange\" is required"},
      {R"({"UnlockedLevelsRange": ["1-20"], "UnlockedLevels": null})",
       "member \"UnlockedLevels\" is required"},
      {R"({"UnlockedLevelsRange": ["1-20"], "UnlockedLevels": []})", "at least one level"},
      {R"({"UnlockedLevelsRange": "1-20", "UnlockedLevels": ["1"]})",
       "member \"UnlockedLevelsRange\": expected a list of strings, got \"1-20\""},
      {R"({"UnlockedLevelsRange": ["1-20"], "UnlockedLevels": ["1", 2]})",
       "member \"UnlockedLevels\" item \"1\": expected a string, got 2"},
      {R"({"UnlockedLevelsRange": ["1-20"], "UnlockedLevels": ["1"], "AvailableStars": "5"})",
       "member \"AvailableStars\": expected a 32-bit integer, got \"5\""},
      {R"({"UnlockedLevelsRange": ["1-20"], "UnlockedLevels": ["1"], "AvailableStars": 2.5})",
       "expected a 32-bit integer, got 2.5"},
      {R"({"UnlockedLevelsRange": ["1-20"], "UnlockedLevels": ["1"], "AvailableStars": 4294967296})",
       "expected a 32-bit integer"},
      {R"({"UnlockedLevelsRange": ["1-20"], "UnlockedLevels": ["1"], "SelectedBall": 3})",
       "member \"SelectedBall\": expected a string, got 3"},
      {R"({"UnlockedLevelsRange": ["1-20"], "UnlockedLevels": ["1"], "LevelsStars": {"1": true}})",
       "member \"LevelsStars\" level \"1\": expected a 32-bit integer, got true"},
      {R"({"UnlockedLevelsRange": ["1-20"], "UnlockedLevels": ["1"], "LevelsStars": {"1": 1}})",
       "has a star entry but is not in CompletedLevels"},
      {R"({"UnlockedLevelsRange": ["1-20"], "UnlockedLevels": ["1"], "AvailableStar": 1})",
       "unknown member \"AvailableStar\""},
  };
  for (const auto& [text, message] : cases) {
    // Caught by hand because the message has to be inspected. A text that is wrongly accepted is
    // recorded as a failure and the loop goes on to the next case.
    try {
      SaveJson::Parse(SaveValue::parse(text));
      ADD_FAILURE() << "accepted " << text;
    } catch (const SaveJson::Error& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(message)) << text;
    }
  }
}

TEST(SaveJson, WriteReplacesTheFileOnlyWhenTheJsonIsGood) {
  test::TempFolder temp;
  const auto file = temp / "game.dat";
  // `Write` yields something that tests false on success, hence the inverted check.
  ASSERT_FALSE(AtomicFile::Write(file, Data::Default().ToBytes()));

  std::istringstream bad(
      R"({"UnlockedLevelsRange": ["1-20"], "UnlockedLevels": ["1"], "AvailableStars": "x"})");
  std::ostringstream err;
  EXPECT_EQ(SaveJson::WriteFile(file, bad, err), 1);
  EXPECT_THAT(err.str(), ::testing::HasSubstr("stdin: member \"AvailableStars\""));
  std::istringstream notJson("{\"UnlockedLevels\": [");
  EXPECT_EQ(SaveJson::WriteFile(file, notJson, err), 1);
  // `err` still holds the first message, so this looks for the second one among both.
  EXPECT_THAT(err.str(), ::testing::HasSubstr("stdin: not valid JSON"));
  // Read back after both refusals: the file must still hold the defaults written at the start.
  EXPECT_EQ(Data::FromBytes(AtomicFile::Read(file).Value()), Data::Default());

  std::ostringstream out;
  ASSERT_FALSE(AtomicFile::Write(temp / "source.dat", Progress().ToBytes()));
  ASSERT_EQ(SaveJson::DumpFile(temp / "source.dat", out, err), 0);
  // The text `DumpFile` printed is used untouched as input, the way a dump would be piped back in.
  std::istringstream good(out.str());
  EXPECT_EQ(SaveJson::WriteFile(file, good, err), 0);
  EXPECT_EQ(Data::FromBytes(AtomicFile::Read(file).Value()), Progress());
  // The exact list also shows that no temporary file stays behind after the writes.
  EXPECT_EQ(temp.Names(), (std::vector<std::string>{"game.dat", "source.dat"}));
}

TEST(SaveJson, DumpNamesTheFileThatCannotBeShown) {
  test::TempFolder temp;
  std::ostringstream out, err;
  EXPECT_EQ(SaveJson::DumpFile(temp / "missing.dat", out, err), 1);
  EXPECT_THAT(err.str(), ::testing::HasSubstr("missing.dat"));
  test::TempFolder::WriteText(temp / "junk.dat", "junk");
  EXPECT_EQ(SaveJson::DumpFile(temp / "junk.dat", out, err), 1);
  EXPECT_THAT(err.str(), ::testing::HasSubstr("junk.dat: not a save file"));
  // Neither failure may print part of a dump, so a caller can rely on the output being empty when
  // the result is 1.
  EXPECT_EQ(out.str(), "");
  // Called directly, `Dump` lets the format error out; it is `DumpFile` that turns it into a
  // message and a 1.
  EXPECT_THROW(SaveJson::Dump(std::vector<std::uint8_t>{1, 2, 3}), nrbf::FormatError);
}

}  // namespace
}  // namespace bw
