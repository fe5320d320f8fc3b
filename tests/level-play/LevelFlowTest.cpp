#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>

#include "LevelHarness.h"
#include "level-play/GameStatusManager.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/LocalGameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/ISafeAreaSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "screens/LevelCompletedPanel.h"
#include "screens/LevelStakes.h"
#include "screens/SceneChanger.h"
#include "services/Achievements.h"
#include "services/GameCenterManager.h"
#include "skins/BallSelectionManager.h"

namespace bw::test {
namespace {

const std::string kGoalBelow = R"({"name": "Goal", "prefab": "Goal", "position": [0, 1]})";

TEST(LevelCompletedPanel, FormatsMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  for (Case c : {Case{0, "00:00"}, Case{59.4f, "00:59"}, Case{59.6f, "01:00"}, Case{90, "01:30"},
                 Case{125, "02:05"}, Case{600, "10:00"}, Case{6000, "100:00"}}) {
    EXPECT_EQ(LevelCompletedPanel::FormatTime(c.seconds), c.text) << c.seconds;
  }
}

// Taps the ball where the player sees it, through the input system.
void TapBall(LevelHarness& level) {
  Camera* camera = Camera::Main(*level.app->GetEngine().ActiveScene());
  Vec2 screen = camera->WorldToScreenPoint(level.Ball()->GetTransform().Position());
  level.app->Input().Push({EPointerPhase::Down, 0, screen, 0.0});
  level.Frames(1);
  level.app->Input().Push({EPointerPhase::Up, 0, screen, 0.05});
  level.Frames(1);
}

TEST(LevelFlow, ATapOnTheBallStartsARunAndTheResultPanelCountsItUp) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", kGoalBelow, 3, 90));
  Scene& scene = *level.app->GetEngine().ActiveScene();
  auto* panel = scene.Find("Shell/Canvas/LevelCompletedPanel")->GetComponent<LevelCompletedPanel>();
  auto* tries = scene.Find("Shell/Canvas/LevelCompletedPanel/Panel/Tries")->GetComponent<Text>();
  auto* time = scene.Find("Shell/Canvas/LevelCompletedPanel/Panel/Time")->GetComponent<Text>();
  auto* star = scene.Find("Shell/Canvas/LevelCompletedPanel/Panel/StarFill")->GetComponent<UiImage>();
  level.Frames(10);
  EXPECT_EQ(tries->text, "0 / 3") << "the panel shows the limits from the start";
  EXPECT_EQ(time->text, "00:00 / 01:30");

  TapBall(level);
  ASSERT_TRUE(level.game->GameInProgress) << "the tap on the ball starts the run";
  TapBall(level);
  EXPECT_TRUE(level.game->GameInProgress) << "a second tap changes nothing";

  ASSERT_TRUE(level.FramesUntil([&] { return panel->GetGameObject().ActiveSelf(); }, 600));
  float finished = level.game->TimePassed();
  level.Frames(120);  // the panel appears, then counts up for a second
  EXPECT_EQ(tries->text, "1 / 3");
  EXPECT_EQ(time->text, LevelCompletedPanel::FormatTime(finished) + " / 01:30");
  EXPECT_FLOAT_EQ(star->fillAmount, 1.0f) << "both limits kept: a full star";
  auto* title = scene.Find("Shell/Canvas/LevelCompletedPanel/Panel/Title")->GetComponent<Text>();
  EXPECT_NE(title->text.find('7'), std::string::npos) << title->text;
  // The counter behind the panel stopped at the goal and reads as the panel does, though the
  // level's own time runs on.
  auto* clock = scene.Find("Shell/Canvas/SafeArea/Stakes/Time")->GetComponent<Text>();
  EXPECT_GT(level.game->TimePassed(), finished + 1.5f);
  EXPECT_EQ(clock->text, time->text);
}

TEST(LevelFlow, TheStarFillsByTheLimitsKept) {
  struct Case {
    int tries, neededTries;
    float time, neededTime;
    float fill;
  };
  for (Case c : {Case{2, 2, 60, 60, 1.0f}, Case{3, 2, 30, 60, 0.6f}, Case{1, 2, 61, 60, 0.6f},
                 Case{3, 2, 61, 60, 0.2f}}) {
    LevelHarness level;
    ASSERT_TRUE(level.Load("7", ""));
    Scene& scene = *level.app->GetEngine().ActiveScene();
    auto* panel = scene.Find("Shell/Canvas/LevelCompletedPanel")->GetComponent<LevelCompletedPanel>();
    auto* star = scene.Find("Shell/Canvas/LevelCompletedPanel/Panel/StarFill")->GetComponent<UiImage>();
    GameObject* burst = scene.Find("Shell/Canvas/LevelCompletedPanel/Panel/StarParticles");
    level.Frames(2);
    panel->SetLevelSettings(c.neededTries, c.neededTime);
    panel->SetScore(c.tries, c.time);
    panel->AnimateScore();
    level.Frames(70);
    EXPECT_NEAR(star->fillAmount, c.fill, 1e-4f) << c.tries << " tries, " << c.time << " s";
    EXPECT_EQ(burst->ActiveSelf(), c.fill == 1.0f);
  }
}

TEST(LevelFlow, ASkippedLevelAnimatesNoScore) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", ""));
  Scene& scene = *level.app->GetEngine().ActiveScene();
  auto* tries = scene.Find("Shell/Canvas/LevelCompletedPanel/Panel/Tries")->GetComponent<Text>();
  auto* star = scene.Find("Shell/Canvas/LevelCompletedPanel/Panel/StarFill")->GetComponent<UiImage>();
  level.Frames(2);
  scene.Find("Shell/SceneChanger")->GetComponent<SceneChanger>()->SkipLevel();
  level.Frames(90);
  EXPECT_TRUE(scene.Find("Shell/Canvas/LevelCompletedPanel")->ActiveSelf());
  EXPECT_EQ(tries->text, "0 / 2");
  EXPECT_FLOAT_EQ(star->fillAmount, 0.0f);
}

TEST(LevelFlow, SceneMovesResumeTimeAndTheLastSceneWrapsToTheSecond) {
  LevelHarness level({"Splash", "Home", "7"});
  level.app->Loader().AddFile("scenes/Home.json", R"({"objects": []})");
  ASSERT_TRUE(level.Load("7", ""));
  level.Frames(2);
  auto* changer =
      level.app->GetEngine().ActiveScene()->Find("Shell/SceneChanger")->GetComponent<SceneChanger>();
  level.app->GetEngine().GetTime().SetTimeScale(0);
  changer->LoadNextScene();
  level.Frames(2);
  EXPECT_EQ(level.app->Scenes().ActiveSceneBuildIndex(), 1)
      << "after the last scene comes index 1, not the splash";
  EXPECT_FLOAT_EQ(level.app->GetEngine().GetTime().TimeScale(), 1.0f);
}

TEST(LevelFlow, AnElementTurnedDuringARunTurnsBackAfterTheLostTry) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", R"({"name": "Flap", "position": [2, 0], "rotation": 30, "components": {
      "TransformResetter": {"target": "Flap"}}})"));
  level.Frames(2);
  GameObject* flap = level.app->GetEngine().ActiveScene()->Find("Flap");
  flap->GetTransform().SetLocalRotation(170);
  level.game->ObstacleHit();
  level.Frames(17);
  EXPECT_FLOAT_EQ(flap->GetTransform().LocalRotation(), 170.0f) << "it waits 0.3 s";
  level.Frames(20);
  EXPECT_NEAR(flap->GetTransform().LocalRotation(), 30.0f, 1e-3f)
      << "then turns back the short way in 0.25 s";
}

// How a level is finished in the finale's cases.
enum class EFinish { Star, NoStar, Skipped };

// Plays the level loaded in `level` to its panel: a first run straight into the goal, one lost
// run before it, or a skip.
void Finish(LevelHarness& level, EFinish how) {
  Scene& scene = *level.app->GetEngine().ActiveScene();
  GameObject* panel = scene.Find("Shell/Canvas/LevelCompletedPanel");
  level.Frames(10);
  if (how == EFinish::Skipped) {
    scene.Find("Shell/SceneChanger")->GetComponent<SceneChanger>()->SkipLevel();
  } else {
    if (how == EFinish::NoStar) level.game->ObstacleHit();
    TapBall(level);
  }
  ASSERT_TRUE(level.FramesUntil([&] { return panel->ActiveSelf(); }, 600));
  level.Frames(90);  // appeared and counted up
}

// The last level of the build order ends the game, however it was finished: its panel says so
// and shows the stars of every level of the game, this one's included; every other level,
// even for a player who finished the game before, shows the plain panel with its way on.
TEST(LevelFlow, TheLastLevelsPanelSaysTheGameIsFinishedWithTheStarsOfAllLevels) {
  const struct {
    const char* what;
    const char* level;
    EFinish how;
    std::map<std::string, std::int32_t> starsBefore;
    const char* shown;  // the stars of the game on the panel; null: the plain panel
  } cases[] = {
      {"another level", "7", EFinish::Star, {}, nullptr},
      {"an older level after the game was finished", "7", EFinish::Star, {{"7", 1}, {"8", 1}}, nullptr},
      {"the last level with its star", "8", EFinish::Star, {}, "1 / 2"},
      {"the last level without its star", "8", EFinish::NoStar, {}, "0 / 2"},
      {"the last level skipped", "8", EFinish::Skipped, {}, "0 / 2"},
      {"the last level skipped, star from before", "8", EFinish::Skipped, {{"7", 1}, {"8", 1}}, "2 / 2"},
      // Stars the save holds for levels this game does not have are not the game's.
      {"stars of other levels in the save", "8", EFinish::Star, {{"7", 1}, {"3", 1}, {"250", 1}}, "2 / 2"},
      {"the last level again, no star", "8", EFinish::NoStar, {{"7", 1}, {"8", 0}}, "1 / 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LevelHarness level;  // build order: ..., "7", "8"
    for (const auto& [name, star] : c.starsBefore) {
      level.Save().CompletedLevels.push_back(name);
      level.Save().LevelsStars[name] = star;
    }
    ASSERT_TRUE(level.Load(c.level, kGoalBelow, 1, 90));
    Finish(level, c.how);
    Scene& scene = *level.app->GetEngine().ActiveScene();
    ASSERT_EQ(level.game->StarGranted(), c.how == EFinish::Star);
    auto* panel = scene.Find("Shell/Canvas/LevelCompletedPanel")->GetComponent<LevelCompletedPanel>();
    GameObject* finale = scene.Find("Shell/Canvas/LevelCompletedPanel/Panel/Finale");
    ASSERT_NE(finale, nullptr);
    const bool last = c.shown != nullptr;
    EXPECT_EQ(panel->ShowsFinale(), last);
    EXPECT_EQ(finale->ActiveSelf(), last);
    EXPECT_EQ(scene.Find("Shell/Canvas/LevelCompletedPanel/Panel/Next")->ActiveSelf(), !last);
    if (!last) continue;
    EXPECT_EQ(scene.Find("Shell/Canvas/LevelCompletedPanel/Panel/Finale/Line")->GetComponent<Text>()->text,
              "You finished the game!");
    EXPECT_EQ(scene.Find("Shell/Canvas/LevelCompletedPanel/Panel/Finale/Stars")->GetComponent<Text>()->text,
              c.shown);
  }
}

// Top to bottom on the card, none over another and all on it: the level's time, the finale's
// words and stars, its way on, and the row of restart and home.
void ExpectTheFinaleLaidOutOnTheCard(Scene& scene) {
  auto rect = [&](const char* path) {
    return scene.Find(std::string("Shell/Canvas/LevelCompletedPanel/Panel") + path)
        ->GetComponent<RectTransform>()
        ->ScreenRect();
  };
  const Rect card = rect("");
  const char* column[] = {"/Title", "/Time", "/Finale/Line", "/Finale/Stars", "/Finale/Levels", "/Restart"};
  for (std::size_t i = 0; i < std::size(column); ++i) {
    const Rect r = rect(column[i]);
    EXPECT_GE(r.x, card.x) << column[i];
    EXPECT_LE(r.XMax(), card.XMax()) << column[i];
    EXPECT_GE(r.y, card.y) << column[i];
    EXPECT_LE(r.YMax(), card.YMax()) << column[i];
    if (i > 0) EXPECT_LE(rect(column[i - 1]).YMax(), r.y + 0.5f) << column[i - 1] << " over " << column[i];
  }
}

TEST(LevelFlow, TheFinaleFitsTheCardOnEveryScreenShapeAndItsWayOnOpensTheLevelSelection) {
  const struct { int width, height; } shapes[] = {{540, 960}, {540, 1200}, {768, 1024}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
    LevelHarness level({"Splash", "Home", "LevelSelection", "7", "8"}, shape.width, shape.height);
    level.app->Loader().AddFile("scenes/LevelSelection.json", R"({"objects": []})");
    ASSERT_TRUE(level.Load("8", kGoalBelow, 3, 90));
    Finish(level, EFinish::Star);
    Scene& scene = *level.app->GetEngine().ActiveScene();
    const Rect card =
        scene.Find("Shell/Canvas/LevelCompletedPanel/Panel")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(card.y, 0.0f);
    EXPECT_LE(card.YMax(), static_cast<float>(shape.height));
    ExpectTheFinaleLaidOutOnTheCard(scene);
    scene.Find("Shell/Canvas/LevelCompletedPanel/Panel/Finale/Levels")->GetComponent<Button>()->Press();
    level.Frames(3);
    EXPECT_EQ(level.app->Scenes().ActiveSceneName(), "LevelSelection");
  }
}

// The counter in sight during a level: try against the limit and time against the limit, amber
// in the last try and in the last 15 seconds.
// The try and time counter never sits under a corner button.
void ExpectClearOfTheCornerButtons(Scene& scene, const Rect& counter) {
  for (const char* button : {"PauseButton", "ShopButton", "HintButton", "SkipButton"}) {
    const Rect b = scene.Find(std::string("Shell/Canvas/SafeArea/") + button)
                       ->GetComponent<RectTransform>()
                       ->ScreenRect();
    const bool apart = counter.x + counter.width <= b.x || b.x + b.width <= counter.x ||
                       counter.y + counter.height <= b.y || b.y + b.height <= counter.y;
    EXPECT_TRUE(apart) << button;
  }
}

TEST(LevelStakes, ShowsTheTryAndTheTimeAgainstTheLimitsAndWarnsInTheLastOfEach) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", "", 2, 30));
  Scene& scene = *level.app->GetEngine().ActiveScene();
  auto* tries = scene.Find("Shell/Canvas/SafeArea/Stakes/Tries")->GetComponent<Text>();
  auto* time = scene.Find("Shell/Canvas/SafeArea/Stakes/Time")->GetComponent<Text>();
  auto* stakes = scene.Find("Shell/Canvas/SafeArea/Stakes")->GetComponent<LevelStakes>();
  level.Frames(2);
  EXPECT_EQ(tries->text, "1 / 2");
  EXPECT_EQ(time->text, "00:00 / 00:30");
  EXPECT_EQ(tries->color, stakes->normalColor);
  EXPECT_EQ(time->color, stakes->normalColor);
  level.Frames(14 * 60 + 30);
  EXPECT_EQ(time->text, "00:14 / 00:30");
  EXPECT_EQ(time->color, stakes->normalColor) << "16 s are left";
  level.Frames(60);
  EXPECT_EQ(time->text, "00:15 / 00:30");
  EXPECT_EQ(time->color, stakes->warningColor) << "the last 15 s";
  level.game->ObstacleHit();
  level.Frames(1);
  EXPECT_EQ(tries->text, "2 / 2");
  EXPECT_EQ(tries->color, stakes->warningColor) << "the last try";
  // Clear of the corner buttons, on every side.
  const Rect counter =
      scene.Find("Shell/Canvas/SafeArea/Stakes")->GetComponent<RectTransform>()->ScreenRect();
  ExpectClearOfTheCornerButtons(scene, counter);
}

// On a 20:9 phone with a notch (the top 120 px and the bottom 60 px of a 1080 × 2400 screen
// hidden), the counter stays inside the safe area and clear of the corner buttons.
TEST(LevelStakes, StaysClearOfATallPhonesNotch) {
  struct Notch : ISafeAreaSource {
    Rect SafeArea(PixelSize screen) const override {
      return {0.0f, 60.0f, static_cast<float>(screen.width), static_cast<float>(screen.height) - 180.0f};
    }
  } notch;
  LevelHarness level;
  level.app->Render().SetScreenSize({1080, 2400});
  level.app->Ui().SetSafeAreaSource(&notch);
  ASSERT_TRUE(level.Load("7", ""));
  level.Frames(3);
  Scene& scene = *level.app->GetEngine().ActiveScene();
  const Rect counter =
      scene.Find("Shell/Canvas/SafeArea/Stakes")->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_GE(counter.y, 120.0f) << "under the notch";
  EXPECT_LE(counter.y + counter.height, 2400.0f - 60.0f);
  EXPECT_GE(counter.x, 0.0f);
  EXPECT_LE(counter.x + counter.width, 1080.0f);
  ExpectClearOfTheCornerButtons(scene, counter);
  level.app->Ui().SetSafeAreaSource(nullptr);
}

// The game signs in at start; each completion reports the achievements that moved and the
// stars to the leaderboard; after sign-in, what the save already holds is reported.
TEST(Achievements, AreSignedInForReportedAfterACompletionAndFromThePastSave) {
  LevelHarness level;  // levels "7" and "8"
  auto* games = dynamic_cast<LocalGameServices*>(level.app->Devices().Services().GameServices);
  ASSERT_NE(games, nullptr);
  level.Frames(3);
  ASSERT_TRUE(level.app->GameWide().GameCenter().userLoggedIn) << "no sign-in at start";

  ASSERT_TRUE(level.Load("7", kGoalBelow, 3, 90));
  level.Frames(10);
  TapBall(level);
  GameObject* panel = level.app->GetEngine().ActiveScene()->Find("Shell/Canvas/LevelCompletedPanel");
  ASSERT_TRUE(level.FramesUntil([&] { return panel->ActiveSelf(); }, 600));
  level.Frames(3);
  const struct {
    const char* id;
    double progress;
  } afterOne[] = {{Achievements::Stardust, 2.0},       {Achievements::AllStars, 50.0},
                  {Achievements::TenInARow, 10.0},     {Achievements::First60, 8.0 / 60.0 * 100.0},
                  {Achievements::LessThanNeeded, 0.0}, {Achievements::AllBlocks, 0.0}};
  for (const auto& a : afterOne) EXPECT_NEAR(games->AchievementProgress(a.id), a.progress, 1e-6) << a.id;
  EXPECT_EQ(games->BestScore(Achievements::TotalStarsLeaderboard), 1);

  // A save from an older build: level 80 unlocked, every ball held.
  level.Save().UnlockedLevels.push_back("80");
  level.Save().UnlockedBalls.clear();
  for (const auto& skin : level.app->GameWide().Shop().items) level.Save().UnlockedBalls.push_back(skin.Id);
  level.app->GameWide().Status().CheckForPastAchievements();
  level.Frames(2);
  EXPECT_EQ(games->AchievementProgress(Achievements::First80), 100.0);
  EXPECT_EQ(games->AchievementProgress(Achievements::First60), 100.0);
  EXPECT_EQ(games->AchievementProgress(Achievements::SkinCollector), 100.0);
}

}  // namespace
}  // namespace bw::test
