/*
 * Drives the file-backed game services through a hand-advanced callback queue and a folder of its
 * own per test. Building another services object on the same folder stands in for the next run of
 * the game, so what it reports has come from disk. Reports count only after Authenticate, and
 * answers are delivered by the queue, so most calls go through Ask, which advances it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/core/Log.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/ServiceTestFolder.h"

namespace bw {
namespace {

class LocalGameServicesTest : public ::testing::Test {
 protected:
  // Runs the call, lets the answer arrive and returns it.
  template <typename F>
  std::optional<bool> Ask(F call) {
    // An empty optional means no answer came, which keeps silence apart from a refusal: an
    // unanswered call fails a comparison with false as well as one with true.
    std::optional<bool> answer;
    call([&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer.has_value()) << "answered inside the call";
    // The callback writes to a local of this function, so it has to run here, before the return.
    queue.Advance(0);
    return answer;
  }

  test::ServiceTestFolder folder;
  CallbackQueue queue;
};

TEST_F(LocalGameServicesTest, AchievementsAndScoresPersistAcrossRuns) {
  {
    // The inner scope ends this object before the next one loads, so the two share nothing but the
    // files.
    LocalGameServices services(queue, folder.Path());
    // Nothing counts before the player is signed in.
    EXPECT_EQ(Ask([&](auto cb) { services.ReportAchievementProgress("first_60", 100, cb); }), false);
    EXPECT_EQ(Ask([&](auto cb) { services.Authenticate(cb); }), true);
    EXPECT_TRUE(services.IsAuthenticated());
    EXPECT_EQ(Ask([&](auto cb) { services.ReportAchievementProgress("first_60", 100, cb); }), true);
    EXPECT_EQ(Ask([&](auto cb) { services.ReportAchievementProgress("all_stars", 40, cb); }), true);
    // A lower report is accepted as a success, yet the stored value stays at 40.
    EXPECT_EQ(Ask([&](auto cb) { services.ReportAchievementProgress("all_stars", 25, cb); }), true);
    // Progress above 100 is accepted but capped, so 250 reads back as 100.
    EXPECT_EQ(Ask([&](auto cb) { services.ReportAchievementProgress("stardust", 250, cb); }), true);
    EXPECT_EQ(Ask([&](auto cb) { services.ReportScore("levels", 12, cb); }), true);
    EXPECT_EQ(Ask([&](auto cb) { services.ReportScore("levels", 9, cb); }), true);
    EXPECT_EQ(Ask([&](auto cb) { services.ReportAchievementProgress("bad", -1, cb); }), false);
  }
  LocalGameServices again(queue, folder.Path());
  // Being signed in is not saved; progress and scores are readable without it.
  EXPECT_FALSE(again.IsAuthenticated());
  EXPECT_EQ(again.AchievementProgress("first_60"), 100);
  EXPECT_EQ(again.AchievementProgress("all_stars"), 40);  // progress never goes down
  EXPECT_EQ(again.AchievementProgress("stardust"), 100);
  EXPECT_EQ(again.AchievementProgress("bad"), 0);
  EXPECT_EQ(again.BestScore("levels"), 12);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "achievements.json.tmp"));

  CapturedLog log;
  again.ShowAchievements();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "first_60 100%"));
}

TEST_F(LocalGameServicesTest, AnUnreadableFileIsKeptAsideAndNeverOverwritten) {
  // This is valid JSON with text where a number belongs, so it passes the parser and fails on its
  // content. The "{not json" below fails in the parser instead.
  const std::string broken = R"({"achievements": {"first_60": "all of it"}})";
  folder.Write("achievements.json", broken);
  CapturedLog log;
  LocalGameServices services(queue, folder.Path());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "achievements.json: achievements/first_60: expected a number"));
  EXPECT_EQ(services.AchievementProgress("first_60"), 0);
  // Compares contents because the end of each name varies. Sorting is needed as a folder is listed
  // in no fixed order; `broken` comes first because its second character, a quote, sorts before
  // the n of "{not json".
  auto keptAside = [&] {
    std::vector<std::string> contents;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      if (entry.path().filename().string().starts_with("achievements.json.broken-"))
        contents.push_back(test::ServiceTestFolder::Read(entry.path()));
    }
    std::sort(contents.begin(), contents.end());
    return contents;
  };
  EXPECT_EQ(keptAside(), std::vector<std::string>{broken});

  Ask([&](auto cb) { services.Authenticate(cb); });
  // This save writes a new achievements.json, as the broken one has been moved out of the way.
  EXPECT_EQ(Ask([&](auto cb) { services.ReportAchievementProgress("ten_in_a_row", 100, cb); }), true);
  folder.Write("achievements.json", "{not json");
  LocalGameServices second(queue, folder.Path());
  EXPECT_EQ(keptAside(), (std::vector<std::string>{broken, "{not json"}));
}

// Two games on one data folder used to write through the same fixed temporary name; a name
// another writer holds no longer stops a save.
TEST_F(LocalGameServicesTest, SavesPastAnotherWritersTemporaryFile) {
  // A folder under this name cannot be opened as a file, so a save that went through it would
  // fail.
  std::filesystem::create_directories(folder.Path() / "achievements.json.tmp");
  LocalGameServices services(queue, folder.Path());
  Ask([&](auto cb) { services.Authenticate(cb); });
  EXPECT_EQ(Ask([&](auto cb) { services.ReportScore("levels", 3, cb); }), true);
  LocalGameServices again(queue, folder.Path());
  EXPECT_EQ(again.BestScore("levels"), 3);
}

TEST_F(LocalGameServicesTest, AnswersToADeadCallerAreDropped) {
  LocalGameServices services(queue, folder.Path());
  // Lives outside the inner scope, so an answer delivered by mistake after the caller is gone
  // would still be seen here.
  bool heard = false;
  {
    Lifetime caller;
    services.Authenticate([&](bool) { heard = true; }, caller.Watch());
  }
  queue.Advance(0);
  EXPECT_FALSE(heard);
  // Only the answer is dropped; the sign-in itself still takes effect.
  EXPECT_TRUE(services.IsAuthenticated());
}

}  // namespace
}  // namespace bw
