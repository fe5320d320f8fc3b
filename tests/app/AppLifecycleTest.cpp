/*
 * Sends device events to the app's lifecycle object while a level is running and checks what the
 * player would find afterwards. One test covers leaving the app, which must pause the level and
 * write save, preferences and replay to disk. The other covers the Back and Restart keys. Events
 * are handed over directly, and frames are run after them before the scene is looked at.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "../level-play/LevelHarness.h"
#include "app/AppLifecycle.h"
#include "persistence/SaveJson.h"
#include "platform/prefs/PreferenceStore.h"

namespace bw {
namespace {

using test::LevelHarness;

// Looked up in the active scene at each call, so it follows a change of scene. The result can be
// null, which the first test rules out before using it.
GameObject* PausePanelOf(LevelHarness& level) {
  return level.app->GetEngine().ActiveScene()->Find("Shell/Canvas/PausePanel");
}

// Reads the save file from disk as JSON text. Errors go to a stream that is not returned, so a
// failed read shows as text without the expected field.
std::string SavedRecord(const std::filesystem::path& file) {
  std::ostringstream out, err;
  SaveJson::DumpFile(file, out, err);
  return out.str();
}

// Sent away in the middle of a run, the level stops under its pause panel and everything the
// player had is on disk; coming back changes nothing until the player says so.
TEST(AppLifecycle, GoingAwayPausesTheLevelAndSavesEverything) {
  for (EDeviceEvent away : {EDeviceEvent::FocusLost, EDeviceEvent::Background}) {
    SCOPED_TRACE(away == EDeviceEvent::FocusLost ? "focus lost" : "background");
    LevelHarness level({"7"});
    ASSERT_TRUE(level.Load("7", ""));
    level.Frames(5);
    level.game->StartGame();
    level.Frames(10);
    // Changed in memory only, like the preference below, so finding the values on disk later
    // proves that the event saved them.
    level.Save().AvailableStars = 7;
    level.app->Devices().Prefs().SetInt("SoundEnabled", 0);
    const std::filesystem::path replay = level.Folder() / "replays" / "7.json";
    ASSERT_FALSE(std::filesystem::exists(replay));

    level.app->Lifecycle().OnDeviceEvent({.type = away});
    // A second leaving event before a frame has run: focus loss then background in one pass,
    // background twice in the other. The pause must not be toggled off again.
    level.app->Lifecycle().OnDeviceEvent({.type = EDeviceEvent::Background});
    level.Frames(1);
    EXPECT_TRUE(level.game->Paused()) << "paused once, however many ways it went away";
    ASSERT_NE(PausePanelOf(level), nullptr);
    EXPECT_TRUE(PausePanelOf(level)->ActiveSelf());
    EXPECT_NE(SavedRecord(level.Folder() / "game.dat").find("\"AvailableStars\": 7"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(replay)) << "the visit so far is kept";
    // A new store reads the file, and its fallback is 1, so the expected 0 can only have come from
    // disk.
    EXPECT_EQ(PreferenceStore(level.Folder() / "prefs.json").GetInt("SoundEnabled", 1), 0);

    // Coming back, or going away again, resumes nothing.
    level.app->Lifecycle().OnDeviceEvent({.type = EDeviceEvent::Foreground});
    level.app->Lifecycle().OnDeviceEvent({.type = away});
    level.Frames(5);
    EXPECT_TRUE(level.game->Paused());
    EXPECT_EQ(level.app->GetEngine().GetTime().TimeScale(), 0.0f);
  }
}

// Back is pressed twice to open and close the panel, then once more so that Restart is tried from
// a paused level.
TEST(AppLifecycle, BackTogglesThePausePanelAndRestartPlaysTheLevelAgain) {
  LevelHarness level({"7"});
  ASSERT_TRUE(level.Load("7", ""));
  level.Frames(5);
  AppLifecycle& life = level.app->Lifecycle();
  life.OnDeviceEvent({.type = EDeviceEvent::Key, .key = EDeviceKey::Back});
  level.Frames(1);
  EXPECT_TRUE(level.game->Paused());
  EXPECT_TRUE(PausePanelOf(level)->ActiveSelf());
  life.OnDeviceEvent({.type = EDeviceEvent::Key, .key = EDeviceKey::Back});
  level.Frames(1);
  EXPECT_FALSE(level.game->Paused());

  // Raises the tries to 2, so that the 1 expected after the restart shows the count really began
  // again.
  level.game->ObstacleHit();
  EXPECT_EQ(level.game->Tries(), 2);
  life.OnDeviceEvent({.type = EDeviceEvent::Key, .key = EDeviceKey::Back});
  level.Frames(1);
  ASSERT_TRUE(level.game->Paused());
  life.OnDeviceEvent({.type = EDeviceEvent::Key, .key = EDeviceKey::Restart});
  level.Frames(3);
  // The manager is fetched from the scene now active, because the restart loads the level anew.
  auto* again = level.app->GetEngine().ActiveScene()->Find("Shell/GameManager")->GetComponent<GameManager>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Tries(), 1) << "a fresh visit of the level";
  EXPECT_FALSE(again->Paused());
  // The pause had stopped time, so the restart must also set the scale back or the new visit would
  // stand still.
  EXPECT_EQ(level.app->GetEngine().GetTime().TimeScale(), 1.0f);
}

}  // namespace
}  // namespace bw
