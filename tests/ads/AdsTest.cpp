/*
 * Checks the ads manager and the rewarded-ball button against an ad service that records its calls
 * and answers when the test tells it to. The manager tests apply settings, start the scene and
 * read the recorded calls or the log. The fixture walks the button through load, click, show and
 * answer, counting rewards through a subscription. The last test swaps the recorder for the local
 * service, so there the answers come from running engine frames. In each scene the services are
 * bound before components are added, and Start comes before the checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/RewardedBall.h"
#include "platform/core/Log.h"
#include "platform/services/CallbackQueue.h"
#include "platform/services/LocalAdService.h"
#include "platform/storage/TempFolder.h"
#include "services/ComponentScene.h"

namespace bw {
namespace {

using ECall = RecordingAdService::ECall;
const std::string kPlacement = "Rewarded_Ball_Android";

// Each pass builds a new scene, so the calls recorded for one mode cannot leak into the other.
TEST(AdsManager, TestModeNeverStartsTheServiceOtherwiseTheAndroidIdentifierIsUsed) {
  for (bool testMode : {true, false}) {
    SCOPED_TRACE(testMode);
    test::ComponentScene world;
    world.BindServices();
    AdsManager& ads = world.Add<AdsManager>("GameWide");
    ads.Apply({testMode, "android-id", "ios-id"});
    world.Start();
    const auto& calls = world.services.Ads().Calls();
    if (testMode) {
      EXPECT_THAT(calls, ::testing::IsEmpty());
    } else {
      // Stops here unless there is exactly one call, because the next lines read the first
      // element.
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].kind, ECall::Initialize);
      EXPECT_EQ(calls[0].argument, "android-id");
      EXPECT_FALSE(calls[0].testMode);
      EXPECT_EQ(ads._gameId, "android-id");
    }
  }
}

TEST(AdsManager, FailedStartUpIsOneLogLine) {
  CapturedLog log;
  test::ComponentScene world;
  world.BindServices();
  world.Add<AdsManager>("GameWide").Apply({false, "a", "i"});
  world.Start();
  world.services.Ads().FailInitialization(EAdInitializationError::InvalidArgument, "bad game id");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr("initialization failed"));
  // The line must end with the error's name, " - " and the service's own message, so both reach
  // the log.
  EXPECT_THAT(
      log.Lines()[0].text,
      ::testing::EndsWith(std::string(ToString(EAdInitializationError::InvalidArgument)) + " - bad game id"));
}

TEST(AdsManager, SettingsFileGivesTheBuildsValuesAndABadOneMeansTestMode) {
  CapturedLog log;
  test::TempFolder temp;
  test::TempFolder::WriteText(temp / "ads.json",
                              R"({"_testMode": false, "_androidGameId": "a1", "_iOsGameId": "i1"})");
  const auto good = AdsManager::Settings::Load(temp / "ads.json");
  EXPECT_FALSE(good.testMode);
  EXPECT_EQ(good.androidGameId, "a1");
  EXPECT_EQ(good.iOsGameId, "i1");
  // Three ways to be bad: a string where a boolean belongs, text that is not complete JSON, and an
  // object without the expected keys. Each must fall back to test mode, as must the absent file
  // below.
  for (const char* bad : {R"({"_testMode": "no"})", "[", R"({"gameId": "x"})"}) {
    test::TempFolder::WriteText(temp / "ads.json", bad);
    EXPECT_TRUE(AdsManager::Settings::Load(temp / "ads.json").testMode) << bad;
  }
  EXPECT_TRUE(AdsManager::Settings::Load(temp / "missing.json").testMode);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "_testMode"));
  // Reads the settings file in the game's assets, so an Android identifier left empty there fails
  // the test.
  EXPECT_FALSE(AdsManager::Settings::Load(std::filesystem::path(BALLWORKS_ASSETS_DIR) / "services/ads.json")
                   .androidGameId.empty());
}

// Keeps the calls to the view in order. An alpha is cut to three characters, so 0.2 is printed as
// "0.200000" and kept as "0.2", which makes the lists easy to compare.
struct ViewLog : IAdButtonView {
  std::vector<std::string> calls;
  void SetInteractable(bool on) override { calls.push_back(on ? "on" : "off"); }
  void SetAlpha(float alpha) override { calls.push_back(std::to_string(alpha).substr(0, 3)); }
};

// A button in a started scene, with one frame already run. The order of the members matters: `ads`
// refers into `world`, so it follows it, and the subscription comes last so that it is dropped
// before the counter and the scene it uses.
struct RewardedBallTest : ::testing::Test {
  CapturedLog log;
  test::ComponentScene world;
  RecordingAdService& ads = world.services.Ads();
  RewardedBall* button = nullptr;
  int rewards = 0;
  rx::Disposable subscription;

  void SetUp() override {
    world.BindServices();
    button = &world.Add<RewardedBall>("ConfirmationPanel/RewardButton");
    // Subscribed before the scene starts, so a reward granted during start-up would be counted
    // too.
    subscription = button->OnRewardGranted().Subscribe([this](rx::Unit) { ++rewards; });
    world.Start();
    world.engine.RunFrames(1);
  }
  // Interactable state and alpha are checked together. If they disagree, neither Ready nor Dimmed
  // holds and the test fails either way.
  bool Ready() const { return button->Interactable() && button->Alpha() == RewardedBall::kReadyAlpha; }
  bool Dimmed() const { return !button->Interactable() && button->Alpha() == RewardedBall::kDimmedAlpha; }
};

TEST_F(RewardedBallTest, LoadsAtStartAndIsReadyOnlyForItsOwnPlacement) {
  EXPECT_EQ(button->_adUnitId, kPlacement);
  EXPECT_EQ(ads.CountOf(ECall::Load, kPlacement), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Loading Ad: Rewarded_Ball_Android"));
  EXPECT_TRUE(Dimmed());
  // A click before the video has loaded must not reach the service.
  button->OnClick();
  EXPECT_EQ(ads.CountOf(ECall::Show, kPlacement), 0);

  // An answer for another placement is logged, but it must not light up this button.
  ASSERT_TRUE(ads.AnswerLoadedToOther("Interstitial_Android"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Ad Loaded: Interstitial_Android"));
  EXPECT_TRUE(Dimmed());
  // The first request was answered under another name, so a new one is made before the matching
  // answer is given.
  button->LoadAd();
  ASSERT_TRUE(ads.AnswerLoaded(kPlacement));
  EXPECT_TRUE(Ready());
}

// Follows two rounds: load, click, watch, reward, silent reload, and a second click. The view is
// attached after start-up, when the button is already dimmed.
TEST_F(RewardedBallTest, AVideoWatchedToTheEndRewardsOnceAndLoadsTheNext) {
  ViewLog view;
  button->SetView(&view);
  ASSERT_TRUE(ads.AnswerLoaded(kPlacement));
  button->OnClick();
  EXPECT_EQ(ads.CountOf(ECall::Show, kPlacement), 1);
  EXPECT_TRUE(Dimmed());
  button->OnClick();  // not interactable while the video plays
  EXPECT_EQ(ads.CountOf(ECall::Show, kPlacement), 1);
  ads.AnswerShowStart(kPlacement);
  ads.AnswerShowClick(kPlacement);
  // Starting the video and tapping on it earn nothing; the reward waits for the completed answer.
  EXPECT_EQ(rewards, 0);

  // Drops the "Loading Ad" line written at start, which would otherwise make the check for a
  // silent reload fail.
  log.Clear();
  ASSERT_TRUE(ads.AnswerShowComplete(kPlacement, EAdShowCompletionState::Completed));
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(ads.CountOf(ECall::Load, kPlacement), 2);
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Loading Ad"));  // the reload is silent
  // The first letter is left out, so the match holds whether the word is written with a capital or
  // not.
  EXPECT_TRUE(log.Contains(LogLevel::Info, "ompleted"));
  EXPECT_TRUE(Dimmed());
  ASSERT_TRUE(ads.AnswerLoaded(kPlacement));
  EXPECT_TRUE(Ready());
  button->OnClick();
  EXPECT_EQ(ads.CountOf(ECall::Show, kPlacement), 2);  // one click, one show, after two loads
  // Five pairs: dimmed when the view is attached, ready after the first load, dimmed by the first
  // click, ready after the reload, dimmed by the second click. Completing the video adds no pair,
  // since the button is dimmed already.
  EXPECT_THAT(view.calls,
              ::testing::ElementsAre("off", "0.2", "on", "1.0", "off", "0.2", "on", "1.0", "off", "0.2"));
}

TEST_F(RewardedBallTest, NoRewardAndNoReloadUnlessWatchedToTheEnd) {
  struct Case {
    const char* name;
    std::function<void()> answer;
  };
  // The third case calls the button directly, with a completed state but another placement's name,
  // so the name alone must withhold the reward.
  const std::vector<Case> cases = {
      {"skipped", [&] { ads.AnswerShowComplete(kPlacement, EAdShowCompletionState::Skipped); }},
      {"unknown", [&] { ads.AnswerShowComplete(kPlacement, EAdShowCompletionState::Unknown); }},
      {"another placement",
       [&] { button->OnShowComplete("Rewarded_Hint_Android", EAdShowCompletionState::Completed); }},
      {"show failed", [&] { ads.AnswerShowFailure(kPlacement, EAdShowError::NotReady, "not loaded"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loaded by hand in each round, because none of these answers may trigger a reload.
    button->LoadAd();
    ASSERT_TRUE(ads.AnswerLoaded(kPlacement));
    button->OnClick();
    // Counted after the click and before the answer, so a difference below can come only from the
    // answer.
    const int loads = ads.CountOf(ECall::Load, kPlacement);
    c.answer();
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(ads.CountOf(ECall::Load, kPlacement), loads);
    EXPECT_TRUE(Dimmed());
  }
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Error showing Ad Unit Rewarded_Ball_Android: " +
                                               std::string(ToString(EAdShowError::NotReady)) +
                                               " - not loaded"));
}

TEST_F(RewardedBallTest, FailedLoadLeavesTheButtonDimmedForGood) {
  ASSERT_TRUE(ads.AnswerLoadFailed(kPlacement, EAdLoadError::NoFill, "nothing to show"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Error loading Ad Unit Rewarded_Ball_Android: " +
                                               std::string(ToString(EAdLoadError::NoFill)) +
                                               " - nothing to show"));
  // Leaves time for a retry to show itself; the count must stay at the one load made at start.
  world.engine.RunFrames(60);
  EXPECT_TRUE(Dimmed());
  EXPECT_EQ(ads.CountOf(ECall::Load, kPlacement), 1);
}

// The desktop's house video end to end: in test mode nothing can be watched; otherwise a click
// plays the video and its end grants the reward.
TEST(RewardedBall, OnTheLocalServiceTestModeOffersNoVideo) {
  for (bool testMode : {true, false}) {
    SCOPED_TRACE(testMode);
    test::ComponentScene world;
    CallbackQueue answers;
    // The queue is declared after the world, so it is destroyed first. It is therefore taken out
    // of the engine by hand at the end of the pass, before the engine could be left with a
    // reference to a dead object.
    world.engine.AddService(answers);
    LocalAdService service(answers, {.videoSeconds = 1.0, .loadSeconds = 0.1});
    world.context->BindInstance<IAdService>(service);
    world.Add<AdsManager>("GameWide").Apply({testMode, "android", "ios"});
    world.Start();
    world.engine.RunFrames(5);
    // The button starts when the shop first shows a rewarded skin, well after the start-up.
    RewardedBall& button = world.Add<RewardedBall>("RewardButton");
    int rewards = 0;
    auto subscription = button.OnRewardGranted().Subscribe([&](rx::Unit) { ++rewards; });
    // These frames have to cover the 0.1 second load, and the 90 after the click the one second
    // video.
    world.engine.RunFrames(30);
    EXPECT_EQ(button.Interactable(), !testMode);
    // In test mode this click lands on a button that is not interactable, so the reward count
    // stays at 0.
    button.OnClick();
    world.engine.RunFrames(90);
    EXPECT_EQ(rewards, testMode ? 0 : 1);
    world.engine.RemoveService(answers);
  }
}

}  // namespace
}  // namespace bw
