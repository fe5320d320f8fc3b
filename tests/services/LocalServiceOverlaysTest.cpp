/*
 * Plays through the local overlays that take the place of ads, store review and game services,
 * inside a whole running level. A test asks a service for something, runs frames until the overlay
 * has reacted, and then reads the overlay's objects and texts or presses its buttons. The overlays
 * live under one root in the lasting scene, while the refused-drop notice belongs to the active
 * level scene. Answers come in later frames, so frames have to run between a request and its
 * check.
 */
#include <gtest/gtest.h>

#include "../level-play/LevelHarness.h"
#include "platform/services/IAdService.h"
#include "platform/services/IGameServices.h"
#include "platform/services/IStoreReview.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace bw::test {
namespace {

// Notes the answers the tests wait for. Completion is reported both for a video seen to its end
// and for one closed early, so done alone does not mean a reward; the state tells the two apart.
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

// The path is relative to the overlays' root, and the result is dereferenced without a check, so
// the path must name an existing object.
GameObject& Overlay(LevelHarness& level, const char* path) {
  return *level.app->GetEngine().LastingScene().Find(std::string("LocalServiceOverlays/") + path);
}

// Plays the house video once the ads front has started the service.
void ShowHouseVideo(LevelHarness& level, Listener& listener) {
  IAdService& ads = *level.app->Devices().Services().Ads;
  // Load may come only after the service is ready, and Show only after the listener heard of the
  // load. The listener is passed by reference and answered in later frames, so it has to live on
  // until the video is done.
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
    // The countdown starts at 5, and six seconds' worth of frames at 60 a second leave one second
    // to spare. With the time scale at zero, a countdown on game time would never finish and this
    // wait would fail.
    ASSERT_TRUE(level.FramesUntil([&] { return listener.done; }, 6 * 60));
    EXPECT_EQ(listener.state, EAdShowCompletionState::Completed);
    // The listener hears of the end first; one more frame is run before the overlay is expected to
    // be gone.
    level.Frames(1);
    EXPECT_FALSE(ad.ActiveSelf());
  }
  {
    // A fresh harness and listener, so that nothing of the finished video carries over into the
    // early close.
    LevelHarness level;
    ASSERT_TRUE(level.Load("7", ""));
    Listener listener;
    ShowHouseVideo(level, listener);
    Overlay(level, "HouseAd/Close").GetComponent<Button>()->Press();
    // Ten frames are far fewer than the countdown needs, so completion within them can come only
    // from the button.
    ASSERT_TRUE(level.FramesUntil([&] { return listener.done; }, 10));
    EXPECT_EQ(listener.state, EAdShowCompletionState::Skipped) << "closing early earns no reward";
  }
}

TEST(LocalServiceOverlays, TheReviewDialogAndTheAchievementsScreenWithAllEightAppearWhenAsked) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", ""));
  PlatformServices& services = level.app->Devices().Services();
  // Launching needs the info handed over by the request, so the launch is made inside the
  // request's answer. The frames that follow let both steps happen.
  services.StoreReview->RequestReview(
      [&](EReviewError, ReviewInfo info) { services.StoreReview->LaunchReview(info, [](EReviewError) {}); });
  level.Frames(3);
  EXPECT_TRUE(Overlay(level, "Review").ActiveSelf());
  Overlay(level, "Review/Panel/Close").GetComponent<Button>()->Press();
  EXPECT_FALSE(Overlay(level, "Review").ActiveSelf());

  // Sign-in comes first and gets two frames to be answered before progress is reported.
  services.GameServices->Authenticate([](bool) {});
  level.Frames(2);
  services.GameServices->ReportAchievementProgress("first_60", 100, [](bool) {});
  services.GameServices->ReportAchievementProgress("stardust", 42.5, [](bool) {});
  level.Frames(2);
  services.GameServices->ShowAchievements();
  level.Frames(1);
  EXPECT_TRUE(Overlay(level, "Achievements").ActiveSelf());
  // All eight, in their order, named, with their progress and the mark on the unlocked one.
  const struct {
    const char* name;
    const char* progress;
    bool unlocked;
  } rows[] = {{"Reach level 60", "100%", true},           {"Reach level 80", "1%", false},  // level 1 of 80
              {"Use every kind of piece", "0%", false},   {"Ten stars in a row", "0%", false},
              {"Win with a piece to spare", "0%", false}, {"Every star", "0%", false},
              {"Collect 50 stars", "42%", false},         {"Every ball", "6%", false}};  // 1 of 16
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    const std::string row = "Achievements/Panel/List/Row " + std::to_string(i) + "/";
    EXPECT_EQ(Overlay(level, (row + "Name").c_str()).GetComponent<Text>()->text, rows[i].name);
    // Fractions are not shown: the reported 42.5 reads 42%, level 1 of 80 is 1.25 and reads 1%,
    // and one ball of 16 is 6.25 and reads 6%.
    EXPECT_EQ(Overlay(level, (row + "Progress").c_str()).GetComponent<Text>()->text, rows[i].progress);
    // Partial progress earns no mark; the one row at 100% has it.
    EXPECT_EQ(Overlay(level, (row + "Mark").c_str()).ActiveSelf(), rows[i].unlocked);
  }
  // A language chosen while the screen is open renames the rows.
  ASSERT_TRUE(services.Locales->SelectLocale("de"));
  level.Frames(1);
  EXPECT_EQ(Overlay(level, "Achievements/Panel/List/Row 0/Name").GetComponent<Text>()->text,
            "Erreiche Level 60");
  EXPECT_EQ(Overlay(level, "Achievements/Panel/Title").GetComponent<Text>()->text, "Erfolge");
}

// Every screen of the stand-ins and the refused-drop notice speak the chosen language.
TEST(LocalServiceOverlays, TheirTextsAndTheNoticeFollowTheLanguage) {
  LevelHarness level;
  PlatformServices& services = level.app->Devices().Services();
  // Here the language is chosen before the level loads, so the texts must come up in it from the
  // start, unlike the rows above that were renamed while open.
  ASSERT_TRUE(services.Locales->SelectLocale("es"));
  ASSERT_TRUE(level.Load("7", ""));
  Listener listener;
  ShowHouseVideo(level, listener);
  EXPECT_EQ(Overlay(level, "HouseAd/Countdown").GetComponent<Text>()->text, "Premio en 5");
  EXPECT_EQ(Overlay(level, "HouseAd/Title").GetComponent<Text>()->text, "Un mensaje del taller");
  EXPECT_EQ(Overlay(level, "HouseAd/Close/Label").GetComponent<Text>()->text, "Cerrar");
  // The video is played to its end before the review dialog is asked for, so the two overlays are
  // not up together.
  ASSERT_TRUE(level.FramesUntil([&] { return listener.done; }, 6 * 60));
  services.StoreReview->RequestReview(
      [&](EReviewError, ReviewInfo info) { services.StoreReview->LaunchReview(info, [](EReviewError) {}); });
  level.Frames(3);
  EXPECT_EQ(Overlay(level, "Review/Panel/Title").GetComponent<Text>()->text, "¿Te gusta Ballworks?");
  EXPECT_EQ(Overlay(level, "Review/Panel/Close/Label").GetComponent<Text>()->text, "¡Gracias!");
  GameObject* notice = level.app->GetEngine().ActiveScene()->Find("Shell/Canvas/OverlapPanel/Panel/Message");
  ASSERT_NE(notice, nullptr);
  // Two parents up from the message is OverlapPanel. Switching it on shows the notice without
  // having to stage a refused drop, and the next frame brings its text up to date.
  notice->Parent()->Parent()->SetActive(true);
  level.Frames(1);
  EXPECT_EQ(notice->GetComponent<Text>()->text,
            "Una pieza no cabe donde choca con algo. ¡Búscale un sitio libre!");
}

}  // namespace
}  // namespace bw::test
