/*
 * Checks the manager that stands between the game and the platform's game services, with recorders
 * on both the platform and the analytics side. Reports for achievements and scores pass through it
 * after a successful sign-in, and achievement reports are also sent to analytics, while the
 * screens open in either state. Platform calls stay pending until a test answers them, which lets
 * it look at the state before and after an answer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "services/Achievements.h"
#include "services/ComponentScene.h"
#include "services/GameCenterManager.h"
#include "services/ShowAchievementsButton.h"

namespace bw {
namespace {

using ECall = RecordingGameServices::ECall;

struct GameCenterTest : ::testing::Test {
  CapturedLog log;
  test::ComponentScene world;
  GameCenterManager* front = nullptr;
  RecordingGameServices& platform = world.services.GameServices();
  RecordingAnalytics& analytics = world.services.Analytics();

  void SetUp() override {
    world.BindServices();
    front = &world.Add<GameCenterManager>("GameWide");
    // The manager is bound in the container as well, beside the recording services, before the
    // scene starts.
    world.context->BindInstance(*front);
    world.Start();
  }
  void SignIn() {
    front->Authenticate();
    // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
    // signed out.
    ASSERT_TRUE(platform.AnswerNext(true));
  }
};

TEST_F(GameCenterTest, SignedOutReportsDoNothingAtAll) {
  front->UnlockAchievement(Achievements::First60, 100);
  front->SaveScore(1200, "levels");
  EXPECT_THAT(platform.Calls(), ::testing::IsEmpty());
  EXPECT_THAT(analytics.Events(), ::testing::IsEmpty());

  front->Authenticate();
  ASSERT_TRUE(platform.AnswerNext(false));
  EXPECT_FALSE(front->userLoggedIn);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Login Failed"));
  front->UnlockAchievement(Achievements::First60, 100);
  // After the refused sign-in the check counts achievement calls instead of expecting an empty
  // call list, because a sign-in has been attempted by now.
  EXPECT_EQ(platform.CountOf(ECall::Achievement), 0);
  EXPECT_THAT(analytics.Events(), ::testing::IsEmpty());
}

TEST_F(GameCenterTest, SignedInEveryReportIsMirroredOnceWithoutWaitingForTheAnswer) {
  SignIn();
  EXPECT_TRUE(front->userLoggedIn);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Login Success"));

  front->UnlockAchievement(Achievements::AllStars, 50);
  front->UnlockAchievement(Achievements::AllStars, 100);
  EXPECT_EQ(platform.CountOf(ECall::Achievement), 2);
  EXPECT_EQ(platform.Calls().back().id, "all_stars");
  EXPECT_EQ(platform.Calls().back().percent, 100);
  // Both events are there before any answer, and the one at 50 percent counts like the one at 100.
  EXPECT_THAT(analytics.EventNames(), ::testing::ElementsAre("AchievementUnlocked", "AchievementUnlocked"));

  ASSERT_TRUE(platform.AnswerNext(true));
  // Two reports of the same achievement were pending; one success and one failure bring out both
  // log lines for the same id.
  ASSERT_TRUE(platform.AnswerNext(false));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Successfully reported achievement all_stars"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Failed to report achievement all_stars"));
  EXPECT_EQ(analytics.Events().size(), 2u);  // a failed report takes nothing back

  front->SaveScore(4200, "levels");
  front->SaveScore(4300, "levels");
  ASSERT_EQ(platform.CountOf(ECall::Score), 2);
  EXPECT_EQ(platform.Calls().back().score, 4300);
  platform.AnswerNext(true);
  platform.AnswerNext(false);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Reported score to leaderboard successfully"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Failed to report score"));
}

TEST_F(GameCenterTest, ScreensOpenSignedInOrNotAlsoFromTheButton) {
  ShowAchievementsButton& button = world.Add<ShowAchievementsButton>("AchievementsButton");
  // Nobody has signed in at this point, so the first count of each screen is reached signed out.
  button.OnClick();
  front->ShowLeaderboards();
  EXPECT_EQ(platform.CountOf(ECall::ShowAchievements), 1);
  EXPECT_EQ(platform.CountOf(ECall::ShowLeaderboard), 1);
  SignIn();
  button.ShowAchievements();
  EXPECT_EQ(platform.CountOf(ECall::ShowAchievements), 2);
}

}  // namespace
}  // namespace bw
