/*
 * Runs the game from scene to scene and checks which one is active after a wait or a button press.
 * The harness steps exact sixtieths of a second, so times can be asserted as frame counts. A scene
 * change asked for by a press or a call shows after a further frame, so the tests step one before
 * they look.
 */
#include <gtest/gtest.h>

#include "ScreenHarness.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/services/RecordingUrlOpener.h"
#include "platform/ui/UiImage.h"
#include "screens/SceneChanger.h"

namespace bw::test {
namespace {

TEST(SplashScreen, ShowsTheWholeLogoSequenceThenOpensTheSceneAfterIt) {
  CapturedLog log;
  ScreenHarness game;
  ASSERT_TRUE(game.app->LoadScene("Splash"));
  UiImage* logo = game.Get<UiImage>("Canvas/Logo");
  ASSERT_NE(logo, nullptr);
  game.Frames(10);
  // Home is a small scene: it is built long before the logo is done, and held back.
  EXPECT_EQ(game.Active(), "Splash");
  game.Frames(80);  // 1.5 s: the logo has faded in
  EXPECT_NEAR(logo->color.a, 1.0f, 0.02f);
  // Counts on from the 10 and 80 frames already run, so the final numbers are frames since the
  // splash opened.
  int frames = 90;
  int animationEnd = 0;
  // The limit of 300 frames ends the test with a failure if the scene never changes. The first
  // "not iOS" line in the log marks the end of the sequence, and animationEnd stays 0 until it
  // appears.
  while (game.Active() == "Splash" && frames < 300) {
    game.Frames(1);
    ++frames;
    if (!animationEnd && log.Contains(LogLevel::Info, "not iOS")) animationEnd = frames;
  }
  EXPECT_EQ(game.Active(), "Home");
  EXPECT_EQ(game.app->Scenes().ActiveSceneBuildIndex(), 1);
  // 2.2 s is 132 frames; the switch comes one frame after the sequence ended.
  EXPECT_EQ(animationEnd, 132);
  EXPECT_EQ(frames, 133);
}

TEST(SceneChanger, NextSceneAfterTheLastOneIsTheSceneAfterTheSplash) {
  // With this shorter build order LevelSelection is the last scene, at index 2. The next one must
  // be index 1, Home, and not index 0, the splash.
  ScreenHarness game({"Splash", "Home", "LevelSelection"});
  ASSERT_TRUE(game.app->LoadScene("LevelSelection"));
  auto& changer = game.app->GetEngine().ActiveScene()->CreateObject("Changer").AddComponent<SceneChanger>();
  // Stops game time first, to show that it runs at normal speed again after the change.
  game.app->GetEngine().GetTime().SetTimeScale(0.0f);
  changer.LoadNextScene();
  game.Frames(1);
  EXPECT_EQ(game.Active(), "Home");
  EXPECT_EQ(game.app->GetEngine().GetTime().TimeScale(), 1.0f);
}

TEST(HomeScreen, ButtonsOpenTheLevelsTheLastLevelAndTheLink) {
  {
    ScreenHarness game;
    ASSERT_TRUE(game.app->LoadScene("Home"));
    game.Frames(2);
    // Set after Home is up, so the button must read the list when pressed. Its last entry, "2", is
    // the level opened.
    game.Save().UnlockedLevels = {"1", "2"};
    game.Press("Canvas/SafeArea/PlayButton");
    game.Frames(1);
    EXPECT_EQ(game.Active(), "2") << "play opens the last unlocked level";
  }
  {
    // A fresh game, because the first part ended in a level and Home's buttons are needed again.
    ScreenHarness game;
    ASSERT_TRUE(game.app->LoadScene("Home"));
    game.Frames(2);
    game.Press("Canvas/SafeArea/BottomBar/LinkButton");
    auto& urls = static_cast<RecordingUrlOpener&>(*game.app->Devices().Services().Urls);
    ASSERT_EQ(urls.Opened().size(), 1u);
    EXPECT_EQ(urls.Opened()[0].rfind("https://", 0), 0u);
    ASSERT_NE(game.Find("Canvas/SafeArea/BottomBar/ShopButton"), nullptr);
    CapturedLog log;
    game.Press("Canvas/SafeArea/BottomBar/AchievementsButton");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Achievements:"))
        << "the platform's screen opens, signed in or not";
    game.Press("Canvas/SafeArea/LevelsButton");
    game.Frames(1);
    EXPECT_EQ(game.Active(), "LevelSelection");
  }
}

}  // namespace
}  // namespace bw::test
