/*
 * Follows a scene Context from its build to the running scene and checks which component receives
 * which collaborator, and when. BuildFor runs the installers found in the scene, which bind its
 * components; StartScene then injects components of registered types before waking the active
 * ones. The test components report through Note into one vector, so the order across different
 * objects can be compared as a whole. The game context is the parent of each level context and
 * supplies the StatusManager that no scene binds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/di/Context.h"
#include "platform/di/DiError.h"
#include "platform/di/IInstaller.h"
#include "platform/di/InjectorTable.h"
#include "platform/runtime/Engine.h"

namespace bw::di {
namespace {
// Names of its own: in a batched build this file is compiled together with its neighbours.
namespace scene_injection {

// Points at the running test's calls vector and is null outside a test, where Note drops the
// entry.
std::vector<std::string>* gInjectionCalls = nullptr;
void Note(const std::string& what) {
  if (gInjectionCalls) gInjectionCalls->push_back(what);
}

class GameManager : public Component {};
class StatusManager : public Component {};
class RectPanel : public Component {};

// Receives the level controller, the game-wide status and the overlap panel.
class Piece : public Component {
 public:
  explicit Piece(std::string name) : _name(std::move(name)) {}
  // Draws on three sources at once: the manager bound by the level installer, the status bound in
  // the parent game context, and a panel found by type and id.
  void Inject(GameManager& manager, StatusManager* status, Id<"OverlapPanel", RectPanel> panel) {
    Note(_name + ".Inject");
    receivedManager = &manager;
    receivedStatus = status;
    receivedPanel = panel;
    ++injections;
  }
  GameManager* receivedManager = nullptr;
  StatusManager* receivedStatus = nullptr;
  RectPanel* receivedPanel = nullptr;
  int injections = 0;

 protected:
  // Collaborators are there by the time the component is first enabled.
  void Awake() override { Note(_name + ".Awake" + (receivedManager ? "" : " without collaborators")); }
  // The suffix makes a wrong order visible: with receivedManager still null the entry differs from
  // the expected text.
  void OnEnable() override { Note(_name + ".OnEnable" + (receivedManager ? "" : " without collaborators")); }

 private:
  std::string _name;
};

class SceneChanger : public Component {
 public:
  void Inject(Optional<GameManager> manager) {
    receivedManager = manager;
    // Needed beside the pointer, since receivedManager is null both when nothing was bound and
    // when Inject never ran.
    injected = true;
  }
  GameManager* receivedManager = nullptr;
  bool injected = false;
};

// Has an Inject but is not in the table: never injected.
class Unregistered : public Component {
 public:
  void Inject(GameManager&) { ++injections; }
  int injections = 0;
};

// Binds the scene's own components, as a scene's main installer does.
class LevelInstaller : public Component, public IInstaller {
 public:
  explicit LevelInstaller(std::string name) : _name(std::move(name)) {}
  // Skips whatever the scene lacks, so one installer serves scenes with and without a manager or a
  // panel. An object found under one of these names must carry the matching component, as its
  // pointer is dereferenced at once.
  void InstallBindings(Context& context) override {
    Note(_name + ".InstallBindings");
    Scene& scene = *GetScene();
    if (GameObject* manager = scene.Find("GameManager"))
      context.BindInstance(*manager->GetComponent<GameManager>());
    if (GameObject* panel = scene.Find("Canvas/OverlapPanel")) {
      context.BindInstance(*panel->GetComponent<RectPanel>()).WithId("OverlapPanel");
    }
  }

 private:
  std::string _name;
};

class EmptyInstaller : public Component, public IInstaller {
 public:
  void InstallBindings(Context&) override { Note("empty.InstallBindings"); }
};

struct SceneInjectionFixture : ::testing::Test {
  std::vector<std::string> calls;
  InjectorTable table;
  Engine engine;
  // Owned by the fixture, not by a scene, and declared before game, so the bound StatusManager
  // outlives that context.
  std::unique_ptr<GameObject> statusObject = GameObject::CreateDetached("GameStatus");
  Context game{"Game", table};
  Scene* scene = nullptr;

  void SetUp() override {
    gInjectionCalls = &calls;
    table.Register<Piece>();
    table.Register<SceneChanger>();
    game.BindInstance(statusObject->AddComponent<StatusManager>());
    scene = &engine.SetActiveScene(std::make_unique<Scene>("1", 3));
  }
  void TearDown() override {
    // Swaps the scene out while calls is still reachable; the pointer is cleared afterwards
    // because the vector dies with the fixture.
    engine.SetActiveScene(std::make_unique<Scene>("Empty"));
    gInjectionCalls = nullptr;
  }

  // Call it once the scene's installers are in place, as BuildFor runs them on the spot.
  Context& BuildLevel() {
    Context& context = scene->AddSystem<Context>("1", game);
    context.BuildFor(*scene);
    return context;
  }
};

TEST_F(SceneInjectionFixture, InstallersRunInTreeOrderThenEveryComponentIsInjectedOnceBeforeItWakes) {
  // Deeper in the tree than the EmptyInstaller but under an earlier root object, so it runs first.
  scene->CreateObject("Installers").CreateChild("Inner").AddComponent<LevelInstaller>("first");
  scene->CreateObject("GameManager").AddComponent<GameManager>();
  GameObject& canvas = scene->CreateObject("Canvas");
  canvas.CreateChild("OverlapPanel").AddComponent<RectPanel>();
  GameObject& tray = canvas.CreateChild("Tray");
  auto& a = tray.CreateChild("Entry 1").AddComponent<Piece>("a");
  GameObject& hidden = tray.CreateChild("Entry 2");
  // Set before Piece is added, so b gets no Awake until the object is activated further down.
  hidden.SetActive(false);
  auto& b = hidden.AddComponent<Piece>("b");
  scene->CreateObject("Late").AddComponent<EmptyInstaller>();
  auto& unregistered = scene->CreateObject("Other").AddComponent<Unregistered>();

  BuildLevel();
  EXPECT_EQ(calls, (std::vector<std::string>{"first.InstallBindings", "empty.InstallBindings"}))
      << "installers run before anything is injected";
  calls.clear();
  scene->StartScene();
  engine.RunFrames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Inject", "b.Inject", "a.Awake", "a.OnEnable"}))
      << "inactive components are injected with the rest";
  EXPECT_EQ(a.receivedManager, scene->Find("GameManager")->GetComponent<GameManager>());
  EXPECT_EQ(a.receivedStatus, statusObject->GetComponent<StatusManager>());
  EXPECT_EQ(a.receivedPanel, scene->Find("Canvas/OverlapPanel")->GetComponent<RectPanel>());
  EXPECT_EQ(unregistered.injections, 0);

  calls.clear();
  // b wakes here for the first time; toggling the tray then disables and enables both pieces,
  // which must not inject them again.
  hidden.SetActive(true);
  tray.SetActive(false);
  tray.SetActive(true);
  EXPECT_EQ(a.injections, 1);
  EXPECT_EQ(b.injections, 1);
  EXPECT_EQ(calls.front(), "b.Awake");

  // Components arriving in a running scene are injected before they are enabled, too.
  calls.clear();
  GameObject& spawned = scene->CreateObject("Spawned");
  spawned.AddComponent<Piece>("c");
  auto subtree = GameObject::CreateDetached("Subtree");
  // Built outside any scene, so the context can reach d only when Adopt puts the subtree under the
  // tray.
  subtree->CreateChild("Leaf").AddComponent<Piece>("d");
  scene->Adopt(std::move(subtree), &tray);
  EXPECT_EQ(calls, (std::vector<std::string>{"c.Inject", "c.Awake", "c.OnEnable", "d.Inject", "d.Awake",
                                             "d.OnEnable"}));
}

TEST_F(SceneInjectionFixture, ASceneWithoutALevelControllerGivesOptionalParametersNothing) {
  struct Case {
    const char* scene;
    bool hasLevel;
  };
  for (Case c : {Case{"Home", false}, Case{"1", true}}) {
    SCOPED_TRACE(c.scene);
    scene = &engine.SetActiveScene(std::make_unique<Scene>(c.scene));
    scene->CreateObject("Installers").AddComponent<LevelInstaller>("main");
    GameManager* manager =
        c.hasLevel ? &scene->CreateObject("GameManager").AddComponent<GameManager>() : nullptr;
    auto& changer = scene->CreateObject("Canvas").CreateChild("Back").AddComponent<SceneChanger>();
    BuildLevel();
    scene->StartScene();
    EXPECT_TRUE(changer.injected);
    // For "Home" both sides are null; for "1" it must be the very manager created above.
    EXPECT_EQ(changer.receivedManager, manager);
  }
}

TEST_F(SceneInjectionFixture, AMissingCollaboratorStopsTheSceneWithTheComponentPathTypeAndId) {
  scene->CreateObject("Installers").AddComponent<LevelInstaller>("main");
  scene->CreateObject("GameManager").AddComponent<GameManager>();
  // No Canvas/OverlapPanel exists, so the installer binds no panel and this Piece cannot be
  // served.
  scene->CreateObject("Canvas").CreateChild("Tray").CreateChild("Entry 1").AddComponent<Piece>("a");
  // Stays outside the try: the build succeeds, and the gap only comes up when StartScene injects.
  BuildLevel();
  try {
    scene->StartScene();
    FAIL() << "expected a wiring error";
  } catch (const DiError& e) {
    EXPECT_NE(std::string(e.what()).find(
                  "Piece (Canvas/Tray/Entry 1): nothing bound for RectPanel with id \"OverlapPanel\""),
              std::string::npos)
        << e.what();
  }
  EXPECT_FALSE(scene->Started());
  EXPECT_EQ(calls, (std::vector<std::string>{"main.InstallBindings"})) << "nothing was woken";
}

}  // namespace scene_injection
}  // namespace
}  // namespace bw::di
