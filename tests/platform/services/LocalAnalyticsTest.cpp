/*
 * Checks that LocalAnalytics queues events in memory and that Flush writes them to a file as one
 * JSON object per line. Each test works in a folder of its own and reads the file back through
 * Lines(). Beyond the format and the parameter types, the tests cover the size limit, which drops
 * the oldest lines, and a failed write, which must leave the events queued for another flush.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/services/Guarded.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/ServiceTestFolder.h"

namespace bw {
namespace {

// Only the three kinds the analytics service accepts can be boxed; the rest must not compile.
static_assert(std::is_constructible_v<AnalyticsValue, int>);
static_assert(std::is_constructible_v<AnalyticsValue, bool>);
static_assert(std::is_constructible_v<AnalyticsValue, const char*>);
static_assert(!std::is_constructible_v<AnalyticsValue, double>);
static_assert(!std::is_constructible_v<AnalyticsValue, long long>);
static_assert(!std::is_constructible_v<AnalyticsValue, unsigned>);

// Parsing throws on a malformed line, so a half-written or cut one fails the test. The ordered
// JSON type keeps keys as they stand in the file, where the plain one would sort them.
std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& file) {
  std::vector<nlohmann::ordered_json> out;
  std::istringstream in(test::ServiceTestFolder::Read(file));
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
  return out;
}

TEST(LocalAnalytics, FlushAppendsEventsAsJsonLinesWithTypedParamsInOrder) {
  test::ServiceTestFolder folder;
  LocalAnalytics analytics(folder.Path() / "data");
  auto init = analytics.Initialize();
  ASSERT_TRUE(init->IsDone());
  EXPECT_FALSE(init->Failed());

  analytics.CustomEvent("LevelSkipped", {{"SceneName", "7"}, {"RewardReason", "Unknown"}});
  analytics.CustomEvent("LevelCompleted", {{"SceneName", std::string("7")},
                                           {"Tries", 1},
                                           {"MinutesPassed", 0},
                                           {"MaxDurationReached", false},
                                           {"StarsEarned", 0}});
  EXPECT_FALSE(std::filesystem::exists(analytics.File()));  // nothing leaves before a flush
  analytics.Flush();
  analytics.CustomEvent("HintUsed", {{"HintNumber", 2}});
  analytics.Flush();
  // Nothing is queued any more, so this flush must add no line: three events give three lines.
  analytics.Flush();

  auto lines = Lines(analytics.File());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].dump(),
            R"({"event":"LevelSkipped","params":{"SceneName":"7","RewardReason":"Unknown"}})");
  const auto& completed = lines[1]["params"];
  EXPECT_EQ(lines[1]["event"], "LevelCompleted");
  std::vector<std::string> keys;
  for (const auto& [key, value] : completed.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"SceneName", "Tries", "MinutesPassed", "MaxDurationReached",
                                            "StarsEarned"}));
  EXPECT_TRUE(completed["SceneName"].is_string());
  EXPECT_TRUE(completed["Tries"].is_number_integer());
  // The value false must stay a boolean and not turn into the integer 0, which "StarsEarned" sends
  // as a number.
  EXPECT_TRUE(completed["MaxDurationReached"].is_boolean());
  EXPECT_EQ(lines[2]["params"]["HintNumber"], 2);
  EXPECT_EQ(analytics.Queued(), 0u);
}

// The file used to grow for as long as the game was played.
TEST(LocalAnalytics, TheFileKeepsTheNewestWholeLinesWithinItsLimit) {
  test::ServiceTestFolder folder;
  constexpr std::size_t kLimit = 300;
  LocalAnalytics analytics(folder.Path(), kLimit);
  for (int i = 0; i < 40; ++i) {
    analytics.CustomEvent("LevelCompleted", {{"SceneName", std::to_string(i)}, {"Tries", i}});
    // Flushes at 0, 3, 6 and so on up to 39, so the limit has to hold over many small appends and
    // not just one large write.
    if (i % 3 == 0) analytics.Flush();
  }
  analytics.Flush();
  EXPECT_LE(std::filesystem::file_size(analytics.File()), kLimit);
  auto lines = Lines(analytics.File());
  ASSERT_GE(lines.size(), 3u);
  // With n lines left they must be events 40 - n to 39, oldest first; three lines would hold 37,
  // 38 and 39. A gap or a lost newest event breaks the sequence.
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i]["params"]["Tries"], 40 - static_cast<int>(lines.size()) + static_cast<int>(i));
  // Counts the folder's entries; the events file must be the only one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no temporary file";
}

TEST(LocalAnalytics, AFlushThatCannotWriteKeepsTheEventsForTheNextOne) {
  test::ServiceTestFolder folder;
  // A file where the data folder should be: nothing can be written under it.
  folder.Write("blocked", "not a folder");
  LocalAnalytics analytics(folder.Path() / "blocked");
  // Initialize reports the problem through its operation instead of throwing, and the object still
  // accepts events afterwards.
  EXPECT_TRUE(analytics.Initialize()->Failed());
  analytics.CustomEvent("ItemUnlocked", {{"ItemName", "Football"}});

  CapturedLog log;
  // Flush throws when it cannot write; Guarded catches that, logs it at Info level and returns
  // false.
  EXPECT_FALSE(Guarded([&] { analytics.Flush(); }));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "cannot write analytics events"));
  // The event leaves the queue only once it is written, so the failed flush has lost nothing.
  EXPECT_EQ(analytics.Queued(), 1u);
  EXPECT_FALSE(Guarded([&] { analytics.CustomEvent("", {}); }));

  std::filesystem::remove(folder.Path() / "blocked");
  // Works without a second Initialize: once the blocking file is gone, the flush writes the event
  // kept from before.
  analytics.Flush();
  auto lines = Lines(analytics.File());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["params"]["ItemName"], "Football");
}

}  // namespace
}  // namespace bw
