#include <gtest/gtest.h>

#include "../level-play/LevelHarness.h"
#include "platform/services/IAdService.h"
#include "platform/services/IGameServices.h"
#include "platform/services/IStoreReview.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace bw::test {
namespace {

struct Listener : IAdLoadListener, IAdShowListener {
  bool loaded = false;
  bool done = false;
  EAdShowCompletionState state{};
  void OnAdLoaded(const std::string&) override { loaded = true; }
  void OnAdFailedToLoad(const std::string&, EAdLoadError, const std::string&) override {}
  void OnShowFailure(const std::string&, EAdShowError, const std::string&) override {}
  void OnShowStart(const std::string&) override {}
  void OnShowClick(const std::string&) override {}
  void OnShowComplete(const std::string&, EAdShowCompletionState s) override {
    done = true;
    state = s;
  }
};

GameObject& Overlay(LevelHarness& level, const char* path) {
  return *level.app->GetEngine().LastingScene().Find(std::string("LocalServiceOverlays/") + path);
}

// Plays the house video once the ads front has started the service.
void ShowHouseVideo(LevelHarness& level, Listener& listener) {
  IAdService& ads = *level.app->Devices().Services().Ads;
  ASSERT_TRUE(level.FramesUntil([&] { return ads.IsInitialized(); }, 120));
  ads.Load("Rewarded_Ball_Android", listener);
  ASSERT_TRUE(level.FramesUntil([&] { return listener.loaded; }, 60));
  ads.Show("Rewarded_Ball_Android", listener);
  level.Frames(2);
}

TEST(LocalServiceOverlays, TheHouseVideoCountsDownAndCanBeClosedEarly) {
  {
    LevelHarness level;
    ASSERT_TRUE(level.Load("7", ""));
    Listener listener;
    ShowHouseVideo(level, listener);
    GameObject& ad = Overlay(level, "HouseAd");
    ASSERT_TRUE(ad.ActiveSelf());
    EXPECT_EQ(Overlay(level, "HouseAd/Countdown").GetComponent<Text>()->text, "Reward in 5");
    level.app->GetEngine().GetTime().SetTimeScale(0);  // the video runs on real time, also paused
    ASSERT_TRUE(level.FramesUntil([&] { return listener.done; }, 6 * 60));
    EXPECT_EQ(listener.state, EAdShowCompletionState::Completed);
    level.Frames(1);
    EXPECT_FALSE(ad.ActiveSelf());
  }
  {
    LevelHarness level;
    ASSERT_TRUE(level.Load("7", ""));
    Listener listener;
    ShowHouseVideo(level, listener);
    Overlay(level, "HouseAd/Close").GetComponent<Button>()->Press();
    ASSERT_TRUE(level.FramesUntil([&] { return listener.done; }, 10));
    EXPECT_EQ(listener.state, EAdShowCompletionState::Skipped) << "closing early earns no reward";
  }
}

TEST(LocalServiceOverlays, TheReviewDialogAndTheAchievementsListAppearWhenAsked) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", ""));
  PlatformServices& services = level.app->Devices().Services();
  services.StoreReview->RequestReview([&](EReviewError, ReviewInfo info) {
    services.StoreReview->LaunchReview(info, [](EReviewError) {});
  });
  level.Frames(3);
  EXPECT_TRUE(Overlay(level, "Review").ActiveSelf());
  Overlay(level, "Review/Panel/Close").GetComponent<Button>()->Press();
  EXPECT_FALSE(Overlay(level, "Review").ActiveSelf());

  services.GameServices->Authenticate([](bool) {});
  level.Frames(2);
  services.GameServices->ReportAchievementProgress("first_60", 100, [](bool) {});
  level.Frames(2);
  services.GameServices->ShowAchievements();
  level.Frames(1);
  EXPECT_TRUE(Overlay(level, "Achievements").ActiveSelf());
  EXPECT_NE(Overlay(level, "Achievements/Panel/List").GetComponent<Text>()->text.find("first_60  100%"),
            std::string::npos);
}

}  // namespace
}  // namespace bw::test
