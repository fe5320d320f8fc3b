/*
 * Drives the review prompt frame by frame against a recording store that answers when the test
 * tells it to. A call to Review first waits half a second of game time, then sends a request, and
 * a successful answer leads to a launch. The fixture runs one frame after the start, so the tests
 * count their frames from a settled scene.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "services/AppReviewer.h"
#include "services/ComponentScene.h"

namespace bw {
namespace {

struct AppReviewerTest : ::testing::Test {
  CapturedLog log;
  test::ComponentScene world;
  RecordingStoreReview& store = world.services.StoreReview();
  AppReviewer* reviewer = nullptr;

  void SetUp() override {
    world.BindServices();
    reviewer = &world.Add<AppReviewer>("GameWide");
    world.Start();
    world.engine.RunFrames(1);
  }
};

TEST_F(AppReviewerTest, RequestComesHalfASecondOfGameTimeLaterAndWaitsOutAPause) {
  reviewer->Review();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Asking for Review"));
  world.engine.RunFrames(20);
  world.engine.GetTime().SetTimeScale(0);
  world.engine.RunFrames(120);
  EXPECT_EQ(store.Requests(), 0);
  world.engine.GetTime().SetTimeScale(1);
  // The 120 paused frames count for nothing: 20 before the pause and 8 after make 28, still short
  // of half a second, and three more pass it.
  world.engine.RunFrames(8);
  EXPECT_EQ(store.Requests(), 0);
  world.engine.RunFrames(3);
  EXPECT_EQ(store.Requests(), 1);
}

TEST_F(AppReviewerTest, LaunchFollowsASuccessfulRequestOnly) {
  reviewer->Review();
  world.engine.RunFrames(31);
  ASSERT_EQ(store.Requests(), 1);
  ASSERT_TRUE(store.AnswerRequest(EReviewError::Unavailable));
  world.engine.RunFrames(5);
  EXPECT_TRUE(store.Launches().empty());

  reviewer->Review();
  world.engine.RunFrames(31);
  ASSERT_EQ(store.Requests(), 2);
  ASSERT_TRUE(store.AnswerRequest(EReviewError::NoError));
  world.engine.RunFrames(2);
  ASSERT_EQ(store.Launches().size(), 1u);
  // The token is that of the second request, so the refused first attempt leaves nothing behind to
  // launch.
  EXPECT_EQ(store.Launches()[0].token, "review-2");
  // A failed launch is the end of it: nothing retries.
  ASSERT_TRUE(store.AnswerLaunch(EReviewError::InternalError));
  world.engine.RunFrames(60);
  EXPECT_EQ(store.Requests(), 2);
  EXPECT_EQ(store.Launches().size(), 1u);
}

TEST_F(AppReviewerTest, TwoCallsRunTwoAttempts) {
  reviewer->Review();
  world.engine.RunFrames(10);
  reviewer->Review();
  // The first call has now waited 10 + 21 = 31 frames and the second 21, so one request is out;
  // ten more frames bring the second to 31 as well.
  world.engine.RunFrames(21);
  EXPECT_EQ(store.Requests(), 1);
  world.engine.RunFrames(10);
  EXPECT_EQ(store.Requests(), 2);
  EXPECT_TRUE(store.AnswerRequest(EReviewError::NoError));
  EXPECT_TRUE(store.AnswerRequest(EReviewError::NoError));
  world.engine.RunFrames(2);
  EXPECT_EQ(store.Launches().size(), 2u);
}

}  // namespace
}  // namespace bw
