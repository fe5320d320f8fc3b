/*
 * Plays house videos through a LocalAdService and checks what its listener hears and in which
 * frame. The service posts its answers to a CallbackQueue, and the engine advances that queue as
 * one of its services, so nothing is heard until frames run. A placement goes through Initialize,
 * Load and Show in that order, and a show uses up what was loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/services/LocalAdService.h"

namespace bw {
namespace {

// Writes down what the ad service tells it, as "kind:placement[:detail]".
struct Listener : IAdInitializationListener, IAdLoadListener, IAdShowListener {
  std::vector<std::string> heard;
  void OnInitializationComplete() override { heard.push_back("init"); }
  void OnInitializationFailed(EAdInitializationError e, const std::string&) override {
    heard.push_back("init-failed:" + std::string(ToString(e)));
  }
  void OnAdLoaded(const std::string& p) override { heard.push_back("loaded:" + p); }
  void OnAdFailedToLoad(const std::string& p, EAdLoadError e, const std::string&) override {
    heard.push_back("load-failed:" + p + ":" + std::string(ToString(e)));
  }
  void OnShowFailure(const std::string& p, EAdShowError e, const std::string&) override {
    heard.push_back("show-failed:" + p + ":" + std::string(ToString(e)));
  }
  void OnShowStart(const std::string& p) override { heard.push_back("start:" + p); }
  void OnShowClick(const std::string& p) override { heard.push_back("click:" + p); }
  void OnShowComplete(const std::string& p, EAdShowCompletionState s) override {
    heard.push_back("complete:" + p + ":" + std::string(ToString(s)));
  }
};

using Heard = std::vector<std::string>;

class LocalAdServiceTest : public ::testing::Test {
 protected:
  // The first option is the length of the video in seconds, which the frame counts in the tests
  // rely on.
  LocalAdServiceTest() : ads(queue, {5.0, 0.0}) { engine.AddService(queue); }

  // Brings a placement to the point where Show can succeed. Each request gets a frame for its
  // answer, and the notes are then cleared so that a test sees only what it caused itself.
  void Ready(const std::string& placement) {
    ads.Initialize("house", false, listener);
    engine.RunFrames(1);
    ads.Load(placement, listener);
    engine.RunFrames(1);
    listener.heard.clear();
  }

  // The queue comes first because the service is built on it, and the engine last so that it is
  // destroyed before the queue it was given.
  CallbackQueue queue;
  LocalAdService ads;
  Listener listener;
  Engine engine;
};

TEST_F(LocalAdServiceTest, HouseVideoCompletesAfterItsCountdown) {
  ads.Initialize("house", false, listener);
  EXPECT_TRUE(listener.heard.empty());
  engine.RunFrames(1);
  EXPECT_TRUE(ads.IsInitialized());
  ads.Load("Rewarded_Ball_Android", listener);
  engine.RunFrames(1);
  EXPECT_EQ(listener.heard, (Heard{"init", "loaded:Rewarded_Ball_Android"}));

  listener.heard.clear();
  ads.Show("Rewarded_Ball_Android", listener);
  // The video plays over a paused game.
  engine.GetTime().SetTimeScale(0);
  // The time scale is 0, yet the countdown below still moves, so it does not follow the game's
  // scaled time.
  engine.RunFrames(1);
  EXPECT_EQ(listener.heard, (Heard{"start:Rewarded_Ball_Android"}));
  EXPECT_TRUE(ads.IsShowing());
  // A frame lasts 1/60 second and the first one already counts, so five seconds take 300 frames.
  EXPECT_NEAR(ads.RemainingSeconds(), 5.0 - 1.0 / 60, 1e-4);

  engine.RunFrames(298);  // 299 frames: one short of five seconds
  EXPECT_EQ(listener.heard.size(), 1u);
  EXPECT_GT(ads.RemainingSeconds(), 0);
  engine.RunFrames(1);
  EXPECT_EQ(listener.heard,
            (Heard{"start:Rewarded_Ball_Android", "complete:Rewarded_Ball_Android:COMPLETED"}));
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_EQ(ads.RemainingSeconds(), 0);

  // A shown video is used up: it must be loaded again.
  listener.heard.clear();
  ads.Show("Rewarded_Ball_Android", listener);
  engine.RunFrames(1);
  EXPECT_EQ(listener.heard, (Heard{"show-failed:Rewarded_Ball_Android:NOT_READY"}));
}

TEST_F(LocalAdServiceTest, SkippedVideoReportsSkippedAndNothingLater) {
  Ready("P");
  ads.Show("P", listener);
  // One second into a five-second video, so it is still playing when it is clicked and skipped.
  engine.RunFrames(60);
  ads.Click();
  ads.Skip();
  engine.RunFrames(1);
  // Runs well past frame 300, where a completion left in the queue would show up as an extra
  // entry.
  engine.RunFrames(400);
  EXPECT_EQ(listener.heard, (Heard{"start:P", "click:P", "complete:P:SKIPPED"}));
}

TEST_F(LocalAdServiceTest, RequestsBeforeStartOrWhileShowingFail) {
  ads.Load("P", listener);
  ads.Show("P", listener);
  engine.RunFrames(1);
  EXPECT_EQ(listener.heard, (Heard{"load-failed:P:NOT_INITIALIZED", "show-failed:P:NOT_INITIALIZED"}));

  Ready("P");
  // Q is loaded before P starts, so its failure below comes from P playing and not from a missing
  // load.
  ads.Load("Q", listener);
  engine.RunFrames(1);
  ads.Show("P", listener);
  ads.Show("Q", listener);
  engine.RunFrames(1);
  EXPECT_EQ(listener.heard, (Heard{"loaded:Q", "start:P", "show-failed:Q:ALREADY_SHOWING"}));

  // Shares the fixture's queue, so the same engine frames deliver its answers.
  LocalAdService other(queue);
  other.Initialize("", false, listener);
  engine.RunFrames(1);
  EXPECT_EQ(listener.heard.back(), "init-failed:INVALID_ARGUMENT");
}

TEST_F(LocalAdServiceTest, ADeadListenerHearsNothing) {
  Ready("P");
  {
    Listener shortLived;
    Lifetime life;
    // The watched lifetime and the listener both end with this block, before any frame runs; a
    // callback delivered later would write to a destroyed object.
    ads.Show("P", shortLived, life.Watch());
  }
  // The video still runs out with nobody listening, as 400 frames exceed the 300 it needs.
  // Otherwise the service would stay busy.
  engine.RunFrames(400);
  EXPECT_FALSE(ads.IsShowing());
  // The house video is free again for the next listener.
  ads.Load("P", listener);
  engine.RunFrames(1);
  EXPECT_EQ(listener.heard, (Heard{"loaded:P"}));
}

}  // namespace
}  // namespace bw
