/*
 * Drives a SceneManager through an Engine frame by frame and checks when a requested scene becomes
 * active, how refused, superseded, held and failing requests end, and what outlives a switch. A
 * test asks for a scene, runs frames, then reads the outcome from the manager, the engine, the
 * captured log and the lifecycle events written by Counter components. Requests take effect at the
 * end of a frame, so a check made straight after one still sees the old scene. The event list is
 * static and shared between tests, which is why the fixture clears it during set-up.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/scenefiles/SceneHarness.h"
#include "platform/scenefiles/TestComponents.h"
#include "platform/scenes/SceneManager.h"

namespace bw {
namespace {

using scenetest::Counter;
using scenetest::Keeper;
using State = SceneLoadOperation::State;

// Member order matters: members are destroyed in reverse, so the manager goes before the loader
// and engine it was built from, and the loader before its registry.
struct SceneFlow : ::testing::Test {
  CapturedLog log;
  ComponentRegistry registry;
  Engine engine;
  std::unique_ptr<SceneLoader> loader;
  std::unique_ptr<SceneManager> manager;

  void SetUp() override {
    scenetest::RegisterTestComponents(registry);
    Counter::Events().clear();
    loader = std::make_unique<SceneLoader>(registry, SceneHarness::FixtureAssets());
    // Splash, Home, Level, Broken (a field of the wrong type), Ghost (no file).
    manager =
        std::make_unique<SceneManager>(engine, *loader, BuildOrder::Load(SceneHarness::FixtureAssets()));
  }

  // Gives null both when the object is missing and when it carries no Counter, so tests check the
  // result before reading through it.
  Counter* CounterIn(Scene& scene, const char* object) {
    GameObject* o = scene.Find(object);
    return o ? o->GetComponent<Counter>() : nullptr;
  }
  // Matches the whole entry, which is the component's label plus the method, such as "home.Awake".
  // The label is a field of the Counter, not the name of its object.
  bool Happened(const std::string& event) const {
    const auto& events = Counter::Events();
    return std::find(events.begin(), events.end(), event) != events.end();
  }
};

TEST_F(SceneFlow, ScenesLoadByNameOrBuildIndexAtTheEndOfTheFrame) {
  EXPECT_EQ(manager->SceneCount(), 5);
  // Indices count from 0, so five scenes use 0 to 4: Home is 1, Level is 2, and 5 is the first
  // index past the end.
  EXPECT_EQ(manager->ScenePathByBuildIndex(2), "assets/scenes/Level.json");
  EXPECT_EQ(manager->ScenePathByBuildIndex(5), "");

  manager->LoadScene("Home");
  EXPECT_EQ(manager->ActiveSceneName(), "");  // not before the frame ends
  EXPECT_EQ(manager->ActiveSceneBuildIndex(), -1);
  engine.RunFrames(1);
  EXPECT_EQ(manager->ActiveSceneName(), "Home");
  EXPECT_EQ(manager->ActiveSceneBuildIndex(), 1);

  manager->LoadScene(2);
  engine.RunFrames(1);
  EXPECT_EQ(manager->ActiveSceneName(), "Level");
  EXPECT_EQ(engine.ActiveScene()->BuildIndex(), 2);
  EXPECT_NE(CounterIn(*engine.ActiveScene(), "Controller"), nullptr);
  // Opening Level tore Home down, so its components got their OnDestroy call.
  EXPECT_TRUE(Happened("home.OnDestroy"));

  // Requests that name no scene of the build order are refused and change nothing.
  manager->LoadScene("Nowhere");
  // Both bad requests fall in one frame and both errors are expected below, so a refusal is
  // reported per request and not swallowed by a later one.
  manager->LoadScene(7);
  engine.RunFrames(1);
  EXPECT_EQ(manager->ActiveSceneName(), "Level");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Nowhere\": it is not in the build order"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "build index 7: the build order has 5 scenes"));
}

TEST_F(SceneFlow, TheNewSceneIsPreparedBeforeItStartsAndAnnouncedAfter) {
  std::vector<std::string> order;
  manager->SetScenePrepared([&](Scene& scene) {
    // The list can still be empty here, because this hook runs before the first scene wakes, and
    // back() on an empty vector is undefined.
    order.push_back("prepared " + scene.Name() + (scene.Started() ? " started" : " dormant") +
                    (Counter::Events().empty() ? "" : " after " + Counter::Events().back()));
  });
  auto id = manager->AddSceneLoadedListener([&](Scene& scene) {
    // Reads back() without a check: by the time a scene is announced, its Awake calls have already
    // filled the list.
    order.push_back("loaded " + scene.Name() + " after " + Counter::Events().back());
  });
  manager->LoadScene("Home");
  engine.RunFrames(1);
  // Had Start already run, the last event would be "home.Start", so the announcement falls between
  // Awake and Start.
  EXPECT_EQ(order, (std::vector<std::string>{"prepared Home dormant", "loaded Home after home.Awake"}));

  // The latest request of a frame wins; a removed listener hears no more.
  order.clear();
  manager->RemoveSceneLoadedListener(id);
  manager->AddSceneLoadedListener([&](Scene& scene) { order.push_back("loaded " + scene.Name()); });
  manager->LoadScene("Splash");
  auto superseded = manager->LoadSceneAsync("Level");
  manager->LoadScene("Home");
  engine.RunFrames(1);
  // Home replaces itself here: the old copy is destroyed before the new one is prepared. The
  // single "prepared" entry shows that Splash and Level never got that far.
  EXPECT_EQ(order, (std::vector<std::string>{"prepared Home dormant after home.OnDestroy", "loaded Home"}));
  EXPECT_EQ(superseded->GetState(), State::Cancelled);
  // A cancelled operation also counts as done, so code polling IsDone() does not wait forever.
  EXPECT_TRUE(superseded->IsDone());
  EXPECT_FALSE(Happened("splash.Awake"));
}

TEST_F(SceneFlow, AnAsynchronousLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
  manager->LoadScene("Splash");
  engine.RunFrames(1);
  Scene* splash = engine.ActiveScene();
  Counter* logo = CounterIn(*splash, "Logo");
  ASSERT_NE(logo, nullptr);

  std::shared_ptr<SceneLoadOperation> op = manager->LoadSceneAsync(1);
  // Must be set before the next frame runs, since an operation that is not held back switches at
  // the end of that frame.
  op->SetAllowSceneActivation(false);
  EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  engine.RunFrames(120);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(op->GetState(), State::Held);
  EXPECT_EQ(engine.ActiveScene(), splash);
  EXPECT_FALSE(Happened("home.Awake"));  // built, but not woken
  int updatesWhileHeld = logo->updates;
  // Splash keeps updating during the wait: 1 + 120 frames have run since the request. The logo
  // pointer belongs to Splash, so it must not be used after the switch below.
  EXPECT_GE(updatesWhileHeld, 120);

  op->SetAllowSceneActivation(true);
  // Allowing activation does not switch at once; the change again waits for the end of a frame.
  EXPECT_EQ(manager->ActiveSceneName(), "Splash");
  engine.RunFrames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(op->GetState(), State::Activated);
  EXPECT_EQ(manager->ActiveSceneName(), "Home");
  EXPECT_TRUE(Happened("home.Awake"));

  // Not held back, it switches at the end of the frame it was asked in.
  std::shared_ptr<SceneLoadOperation> direct = manager->LoadSceneAsync("Level");
  engine.RunFrames(1);
  EXPECT_EQ(direct->GetState(), State::Activated);
  EXPECT_EQ(manager->ActiveSceneName(), "Level");
}

TEST_F(SceneFlow, AFailedLoadKeepsTheGameRunningInTheCurrentScene) {
  int announced = 0;
  manager->AddSceneLoadedListener([&](Scene&) { ++announced; });
  manager->LoadScene("Home");
  engine.RunFrames(1);
  Scene* home = engine.ActiveScene();
  Counter* menu = CounterIn(*home, "Menu");
  ASSERT_NE(menu, nullptr);

  manager->LoadScene("Broken");
  engine.RunFrames(1);
  manager->LoadScene("Ghost");
  engine.RunFrames(1);
  std::shared_ptr<SceneLoadOperation> op = manager->LoadSceneAsync("Broken");
  engine.RunFrames(3);

  EXPECT_EQ(engine.ActiveScene(), home);
  EXPECT_EQ(manager->ActiveSceneName(), "Home");
  // One frame for Broken, one for Ghost and three for the asynchronous try make 5. The frame at
  // whose end Home opened adds none.
  EXPECT_EQ(menu->updates, 5);  // every frame since it started
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(op->GetState(), State::Failed);
  EXPECT_TRUE(op->IsDone());
  // A wrong field fails the scene as a whole before its components wake.
  EXPECT_FALSE(Happened("broken.Awake"));
  EXPECT_TRUE(
      log.Contains(LogLevel::Error,
                   "assets/scenes/Broken.json: objects/Launcher (2)/components/Probe/speed: expected a "
                   "number, got \"45deg\""));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "assets/scenes/Ghost.json: no such scene file"));
}

TEST_F(SceneFlow, WithNoSceneYetTheFirstSceneThatLoadsIsOpened) {
  // Has its own build order, where Broken is 0, Ghost 1 and Home 2, but shares the fixture's
  // engine, which has no scene yet.
  SceneManager fallback(engine, *loader, BuildOrder({"Broken", "Ghost", "Home"}));
  fallback.LoadScene(0);
  engine.RunFrames(1);
  EXPECT_EQ(fallback.ActiveSceneName(), "Home");
  EXPECT_EQ(fallback.ActiveSceneBuildIndex(), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "assets/scenes/Broken.json"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Opening scene Home instead"));

  // A fresh engine is needed because the other one now has Home open, and a failed load would
  // simply leave it there.
  Engine empty;
  SceneManager hopeless(empty, *loader, BuildOrder({"Broken", "Ghost"}));
  hopeless.LoadScene(0);
  empty.RunFrames(3);  // the game stays up with nothing to show
  EXPECT_EQ(empty.ActiveScene(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No scene of the build order loads"));
}

TEST_F(SceneFlow, ASurvivingSingletonStaysAndTheNextScenesCopyGoes) {
  manager->LoadScene("Splash");
  engine.RunFrames(1);
  ASSERT_NE(Keeper::instance, nullptr);
  // Kept to compare addresses later: the same object must survive, not an equal one built anew.
  Keeper* first = Keeper::instance;
  // The objects after the one that moved to the lasting scene still came alive.
  EXPECT_TRUE(Happened("splash.Awake"));

  manager->LoadScene("Home");
  engine.RunFrames(2);
  EXPECT_EQ(Keeper::instance, first);
  EXPECT_EQ(first->generation, 1);
  EXPECT_EQ(first->GetScene(), &engine.LastingScene());
  // The survivor lives in the lasting scene, so finding a Keeper here would mean Home's own copy
  // had stayed.
  EXPECT_EQ(engine.ActiveScene()->Find("Keeper"), nullptr);
  EXPECT_EQ(engine.ActiveScene()->Find("Logo"), nullptr);
  EXPECT_NE(engine.ActiveScene()->Find("Menu"), nullptr);
}

}  // namespace
}  // namespace bw
