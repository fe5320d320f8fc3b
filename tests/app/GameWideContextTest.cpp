/*
 * Builds the objects that live as long as the game and checks that scenes can use them. The
 * fixture repeats the app's start-up with a temporary folder and recording services, and its Build
 * method returns the finished context. The tests then look at what start-up wrote and called, at
 * scenes resolving shared objects through a container of their own, and at the set-ups that are
 * refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/RewardedBall.h"
#include "app/GameWideContext.h"
#include "app/RegisterPersistenceAndServices.h"
#include "level-play/GameStatusManager.h"
#include "persistence/DataCtrl.h"
#include "platform/core/Log.h"
#include "platform/di/Context.h"
#include "platform/di/InjectorTable.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scenes/SceneLoader.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/RecordingPlatformServices.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/TempFolder.h"
#include "services/AppReviewer.h"
#include "services/GameCenterManager.h"
#include "services/ShowAchievementsButton.h"
#include "skins/BallSelectionManager.h"

namespace bw {
namespace {

// The app's start-up, in the order the app does it.
struct GameWideTest : ::testing::Test {
  // First in the list, so it already listens while the other members are constructed.
  CapturedLog log;
  test::TempFolder temp;
  ComponentRegistry registry;
  di::InjectorTable table;
  RecordingPlatformServices services{BALLWORKS_ASSETS_DIR};
  PreferenceStore preferences{temp / "prefs.json"};
  Engine engine;
  SceneLoader loader{registry, BALLWORKS_ASSETS_DIR};
  // Empty until Build has registered the components and supplied the Home scene.
  std::unique_ptr<SceneManager> scenes;

  // Registration comes first, since Home's components are created by name and injected from these
  // tables. The set-up receives plain pointers to preferences, scenes and services; the fixture
  // owns them and so outlives the returned context.
  GameWideContext Build() {
    RegisterPersistenceAndServices(registry, table);
    services.AttachTo(engine);
    loader.AddFile("scenes/Home.json", R"({"objects": [{"name": "AchievementsButton",
        "components": {"ShowAchievementsButton": {}, "RewardedBall": {}}}]})");
    scenes = std::make_unique<SceneManager>(engine, loader, BuildOrder({"Home"}));
    GameWideContext::Setup setup = GameWideContext::Setup::FromAssets(BALLWORKS_ASSETS_DIR);
    setup.dataFolder = DataFolder(temp / "data");
    setup.preferences = &preferences;
    setup.scenes = scenes.get();
    setup.services = &services.Services();
    return GameWideContext::Build(engine, table, std::move(setup));
  }
};

TEST_F(GameWideTest, OneCallStartsEverythingThatOutlivesTheScenes) {
  GameWideContext game = Build();
  EXPECT_EQ(game.Root().GetScene(), &engine.LastingScene());
  EXPECT_EQ(DataCtrl::instance, &game.Data());
  // The save file must exist right after Build and hold the default data, although the folder
  // started out empty.
  EXPECT_EQ(Data::FromBytes(AtomicFile::Read(temp / "data" / "game.dat").Value()), Data::Default());
  // Read through a second store, so the default must have reached the disk.
  EXPECT_EQ(PreferenceStore(temp / "prefs.json").GetInt("VibrationEnabled"), 1);
  EXPECT_EQ(engine.GetTime().TargetFrameRate(), 60);
  ASSERT_EQ(services.Ads().Calls().size(), 1u);
  EXPECT_EQ(services.Ads().Calls()[0].argument, "ballworks-android");
  EXPECT_EQ(game.Shop().items.size(), 16u);
  EXPECT_EQ(&game.Context().Resolve<GameStatusManager>(), &game.Status());
  engine.RunFrames(1);
  EXPECT_NE(services.Analytics().LastInitialization(), nullptr);
  // A single warning or error during start-up fails the test.
  EXPECT_THAT(log.Lines(), ::testing::Each(::testing::Field(&CapturedLog::Line::level, LogLevel::Info)));
}

TEST_F(GameWideTest, ScenesResolveTheGameWideObjectsThroughTheirOwnContainer) {
  GameWideContext game = Build();
  // Set before the first load, so Home's components are injected from a container whose parent is
  // the game-wide one.
  scenes->SetScenePrepared([&](Scene& scene) {
    auto& context = scene.AddSystem<di::Context>(scene.Name(), game.Context());
    scene.SetInjector(&context);
  });
  scenes->LoadScene("Home");
  engine.RunFrames(2);
  GameObject* button = engine.ActiveScene()->Find("AchievementsButton");
  ASSERT_NE(button, nullptr);
  button->GetComponent<ShowAchievementsButton>()->OnClick();
  EXPECT_EQ(services.GameServices().CountOf(RecordingGameServices::ECall::ShowAchievements), 1);
  EXPECT_EQ(services.Ads().CountOf(RecordingAdService::ECall::Load, "Rewarded_Ball_Android"), 1);

  // The same status object carries the eight passed levels into the second visit of Home, which
  // must lead to one review request within the 40 frames.
  game.Status().LevelsPassed = 8;
  scenes->LoadScene("Home");
  engine.RunFrames(40);
  EXPECT_EQ(services.StoreReview().Requests(), 1);
  EXPECT_EQ(game.Root().GetScene(), &engine.LastingScene());
}

// Preferences are given to the second Build on purpose. std::invalid_argument derives from
// std::logic_error, so a complaint about preferences would also satisfy the first check and hide
// whether the repeated build was refused.
TEST_F(GameWideTest, BuiltOncePerEngineAndNeverWithoutPreferences) {
  Build();
  GameWideContext::Setup again;
  again.preferences = &preferences;
  EXPECT_THROW(GameWideContext::Build(engine, table, again), std::logic_error);
  Engine other;
  EXPECT_THROW(GameWideContext::Build(other, table, GameWideContext::Setup{}), std::invalid_argument);
}

}  // namespace
}  // namespace bw
