/*
 * Checks what the game-wide status does at start and across scene loads: it sets the sound and
 * vibration switches, counts finished levels, and asks for a review. GameRun stands for one start
 * of the game on a given preference file, so a test can first write what an earlier run left
 * behind. Load moves between scenes, and Requests reads how many review prompts were made. The
 * level count survives the loads but not a new GameRun.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "level-play/GameStatusManager.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scenes/SceneLoader.h"
#include "platform/scenes/SceneManager.h"
#include "platform/storage/TempFolder.h"
#include "services/AppReviewer.h"
#include "services/ComponentScene.h"

namespace bw {
namespace {

// One run of the game: the status and its review prompt in a first scene, with a scene manager
// that can move between a few empty scenes.
struct GameRun {
  test::ComponentScene world{"Splash"};
  SceneLoader loader{world.registry, "/nonexistent-assets"};
  std::unique_ptr<SceneManager> scenes;
  PreferenceStore preferences;
  GameStatusManager* status = nullptr;

  explicit GameRun(const std::filesystem::path& prefsFile) : preferences(prefsFile) {
    for (const char* name : {"Splash", "Home", "1", "2"})
      loader.AddFile(std::string("scenes/") + name + ".json", "{}");
    scenes = std::make_unique<SceneManager>(world.engine, loader, BuildOrder({"Splash", "Home", "1", "2"}));
    world.BindServices();
    world.context->BindInstance(preferences);
    world.context->BindInstance(*scenes);
    world.context->BindInstance(world.Add<AppReviewer>("GameWide"));
    status = &world.Add<GameStatusManager>("GameWide");
    world.Start();
    // Without this a scene load would destroy the object that holds the status, with the level
    // count on it, and leave `status` dangling.
    world.engine.DontDestroyOnLoad(status->GetGameObject());
  }
  void Load(const char* scene) {
    scenes->LoadScene(scene);
    world.engine.RunFrames(1);
  }
  int Requests() {
    // Runs 40 frames before reading, so a prompt that comes with a delay is still counted.
    world.engine.RunFrames(40);
    return world.services.StoreReview().Requests();
  }
};

TEST(GameStatusManager, FirstStartSwitchesSoundAndVibrationOnAndSavesAtOnce) {
  struct Case {
    const char* name;
    std::map<std::string, int> before;
    int sound, vibration;
  };
  // Either key missing counts as a first start and switches both on: with only VibrationEnabled =
  // 0 saved, both come out as 1.
  const std::vector<Case> cases = {
      {"first start", {}, 1, 1},
      {"vibration switched off", {{"SoundEnabled", 1}, {"VibrationEnabled", 0}}, 1, 0},
      {"both switched off", {{"SoundEnabled", 0}, {"VibrationEnabled", 0}}, 0, 0},
      {"only vibration known", {{"VibrationEnabled", 0}}, 1, 1},
      {"only sound known", {{"SoundEnabled", 0}}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder temp;
    {
      PreferenceStore earlier(temp / "prefs.json");
      for (const auto& [key, value] : c.before) earlier.SetInt(key, value);
      earlier.Save();
    }
    GameRun run(temp / "prefs.json");
    // A second store reads the file itself, so values set only in memory would fail here; -1 would
    // mean the key is missing.
    PreferenceStore onDisk(temp / "prefs.json");
    EXPECT_EQ(onDisk.GetInt("SoundEnabled", -1), c.sound);
    EXPECT_EQ(onDisk.GetInt("VibrationEnabled", -1), c.vibration);
    EXPECT_FALSE(run.preferences.IsDirty());
    EXPECT_EQ(run.world.engine.GetTime().TargetFrameRate(), 60);
  }
}

TEST(GameStatusManager, EighthFinishedLevelAsksForAReviewAtTheNextSceneLoadOncePerRun) {
  CapturedLog log;
  test::TempFolder temp;
  {
    GameRun run(temp / "prefs.json");
    for (int level = 1; level <= 7; ++level)
      run.status->AddLevelPassed(std::to_string(level), 30.0f, level % 2 == 0);
    run.Load("Home");
    run.Load("1");  // a reload without finishing counts nothing
    EXPECT_EQ(run.status->LevelsPassed, 7);
    EXPECT_EQ(run.Requests(), 0);

    run.status->AddLevelPassed("8", 12.0f, false);  // skipped levels count too
    EXPECT_EQ(run.Requests(), 0);                   // not before a scene loads
    run.Load("2");
    EXPECT_TRUE(run.status->AskedForReview());
    EXPECT_EQ(run.Requests(), 1);
    // One prompt covers the whole run: the ninth level and two more scene loads leave the number
    // at 1.
    run.Load("Home");
    run.status->AddLevelPassed("9", 12.0f, true);
    run.Load("1");
    EXPECT_EQ(run.Requests(), 1);
    EXPECT_EQ(run.status->LevelsPassed, 9);
  }
  // Opens the same preference file, yet starts from zero: the count and the asked flag last for
  // one run.
  GameRun next(temp / "prefs.json");
  EXPECT_EQ(next.status->LevelsPassed, 0);
  EXPECT_FALSE(next.status->AskedForReview());
}

TEST(GameStatusManager, FakeVibrationUsesThePlatformsDefault) {
  test::TempFolder temp;
  GameRun run(temp / "prefs.json");
  run.status->FakeVibration();
  const auto& pulses = run.world.services.Haptics().Pulses();
  ASSERT_EQ(pulses.size(), 1u);
  EXPECT_EQ(pulses[0].kind, RecordingHaptics::EKind::Vibrate);
}

}  // namespace
}  // namespace bw
