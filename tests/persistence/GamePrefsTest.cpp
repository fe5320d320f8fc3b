#include <gtest/gtest.h>

#include <memory>

#include "persistence/GamePrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/TempFolder.h"

namespace bw {
namespace {

struct Asker : Component {};

struct GamePrefsFixture : ::testing::Test {
  test::TempFolder folder;
  Engine engine;
  PlatformServices services;
  Asker* asker = nullptr;

  void SetUp() override {
    engine.SetServices(&services);
    Scene& scene = engine.SetActiveScene(std::make_unique<Scene>("Prefs"));
    asker = &scene.CreateObject("Asker").AddComponent<Asker>();
    scene.StartScene();
  }
};

// A switch is read every frame by the screens that follow it: a change made while the game runs
// (the settings screen, a second store put in place) is seen at the very next question.
TEST_F(GamePrefsFixture, SwitchesChangedWhileRunningAreSeenAtOnce) {
  EXPECT_FALSE(GamePrefs::IsOn(*asker, GamePrefs::LargeTextEnabled)) << "no store reads as off";
  PreferenceStore first(folder.Path() / "first.json");
  services.Prefs = &first;
  EXPECT_FALSE(GamePrefs::IsOn(*asker, GamePrefs::LargeTextEnabled));
  first.SetInt(GamePrefs::LargeTextEnabled, 1);
  EXPECT_TRUE(GamePrefs::IsOn(*asker, GamePrefs::LargeTextEnabled));
  EXPECT_FALSE(GamePrefs::IsOn(*asker, GamePrefs::ReducedMotionEnabled)) << "each key on its own";
  first.SetInt(GamePrefs::LargeTextEnabled, 2);
  EXPECT_FALSE(GamePrefs::IsOn(*asker, GamePrefs::LargeTextEnabled)) << "on only when exactly 1";
  first.SetInt(GamePrefs::LargeTextEnabled, 1);
  ASSERT_TRUE(GamePrefs::IsOn(*asker, GamePrefs::LargeTextEnabled));
  first.DeleteKey(GamePrefs::LargeTextEnabled);
  EXPECT_FALSE(GamePrefs::IsOn(*asker, GamePrefs::LargeTextEnabled));
  first.SetString(GamePrefs::LargeTextEnabled, "1");
  EXPECT_FALSE(GamePrefs::IsOn(*asker, GamePrefs::LargeTextEnabled)) << "a string is not a switch";

  // Another store, whatever it holds, is read afresh, even one made where the last one lay.
  first.SetInt(GamePrefs::LargeTextEnabled, 1);
  ASSERT_TRUE(GamePrefs::IsOn(*asker, GamePrefs::LargeTextEnabled));
  auto second = std::make_unique<PreferenceStore>(folder.Path() / "second.json");
  services.Prefs = second.get();
  EXPECT_FALSE(GamePrefs::IsOn(*asker, GamePrefs::LargeTextEnabled));
  second->SetInt(GamePrefs::LargeTextEnabled, 1);
  EXPECT_TRUE(GamePrefs::IsOn(*asker, GamePrefs::LargeTextEnabled));
  second.reset();
  second = std::make_unique<PreferenceStore>(folder.Path() / "third.json");
  services.Prefs = second.get();
  EXPECT_FALSE(GamePrefs::IsOn(*asker, GamePrefs::LargeTextEnabled));

  // A key longer than any switch's is still read, every time.
  const std::string longKey(64, 'k');
  second->SetInt(longKey, 1);
  EXPECT_TRUE(GamePrefs::IsOn(*asker, longKey));
  second->SetInt(longKey, 0);
  EXPECT_FALSE(GamePrefs::IsOn(*asker, longKey));
}

}  // namespace
}  // namespace bw
