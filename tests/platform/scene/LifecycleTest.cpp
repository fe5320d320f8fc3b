/*
 * Records the calls an engine makes on components and compares them, as one ordered list, with the
 * order expected; two further tests check how transforms combine with their parents. Recorder
 * appends "name.Method" to a list the fixture owns and a global pointer reaches, so calls on
 * different components land in one sequence. The fixture activates a new scene with an injector
 * before each test, and the test itself decides when to start it. The transform tests need no
 * engine and work on detached objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Engine.h"

namespace bw {
namespace {

// Null outside the fixture's tests; Note then drops the call.
std::vector<std::string>* gLifecycleCalls = nullptr;

class Recorder : public Component {
 public:
  explicit Recorder(std::string name) : _name(std::move(name)) {}
  void Inject() { Note("Inject"); }
  int updates = 0;
  int fixedUpdates = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  // Counts every update but notes only the first, so a test can run several frames and still
  // compare a short list.
  void Update() override {
    ++updates;
    if (updates == 1) Note("Update");
  }
  void FixedUpdate() override { ++fixedUpdates; }
  // Relies on Update having run earlier in the frame: the count is 1 only between the first update
  // and the second.
  void LateUpdate() override {
    if (updates == 1) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const std::string& what) {
    if (gLifecycleCalls) gLifecycleCalls->push_back(_name + "." + what);
  }
  std::string _name;
};

class RecordingInjector : public ComponentInjector {
 public:
  void InjectComponent(Component& c) override {
    if (auto* r = dynamic_cast<Recorder*>(&c)) r->Inject();
  }
};

struct LifecycleFixture : ::testing::Test {
  std::vector<std::string> calls;
  Engine engine;
  RecordingInjector injector;
  Scene* scene = nullptr;

  void SetUp() override {
    gLifecycleCalls = &calls;
    scene = &engine.SetActiveScene(std::make_unique<Scene>("Test", 0));
    scene->SetInjector(&injector);
  }
  void TearDown() override {
    // The pointer is cleared last, so calls made while the scene is replaced still reach a live
    // list. What the engine still holds when the fixture is destroyed then notes nothing.
    engine.SetActiveScene(std::make_unique<Scene>("Empty", 1));
    gLifecycleCalls = nullptr;
  }
};

TEST_F(LifecycleFixture, EveryComponentIsInjectedBeforeAnyIsWokenOrEnabled) {
  GameObject& a = scene->CreateObject("A");
  a.AddComponent<Recorder>("a");
  a.CreateChild("B").AddComponent<Recorder>("b");
  EXPECT_TRUE(calls.empty()) << "a scene that has not started calls nothing";

  scene->StartScene();
  engine.RunFrames(1);
  // Injection finishes for the whole tree first. Awake and OnEnable then run as a pair for each
  // component, while Start, Update and LateUpdate each go through all components before the next
  // pass begins.
  std::vector<std::string> expected = {"a.Inject", "b.Inject",   "a.Awake",      "a.OnEnable",
                                       "b.Awake",  "b.OnEnable", "a.Start",      "b.Start",
                                       "a.Update", "b.Update",   "a.LateUpdate", "b.LateUpdate"};
  EXPECT_EQ(calls, expected);

  calls.clear();
  GameObject::Destroy(a);
  EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
  engine.RunFrames(1);
  // Disabling runs from parent to child, destruction from child to parent.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "b.OnDestroy", "a.OnDestroy"}));
  EXPECT_EQ(scene->Find("A"), nullptr);
}

TEST_F(LifecycleFixture, DeactivationDisablesTheSubtreeAndReactivationDoesNotWakeAgain) {
  scene->StartScene();
  GameObject& a = scene->CreateObject("A");
  auto& ra = a.AddComponent<Recorder>("a");
  GameObject& b = a.CreateChild("B");
  b.AddComponent<Recorder>("b");
  engine.RunFrames(2);
  EXPECT_EQ(ra.updates, 2);
  EXPECT_EQ(ra.fixedUpdates, 2) << "one physics step per frame at 60 frames a second";

  calls.clear();
  a.SetActive(false);
  // B keeps its own flag and is held back only by its parent, so activating A brings B back
  // without touching it.
  EXPECT_FALSE(b.ActiveInHierarchy());
  EXPECT_TRUE(b.ActiveSelf());
  engine.RunFrames(3);
  EXPECT_EQ(ra.updates, 2) << "an inactive object is not updated";
  a.SetActive(true);
  // No frame has run since the activation, so OnEnable is called from within SetActive.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "a.OnEnable", "b.OnEnable"}));
}

TEST_F(LifecycleFixture, ComponentAddedToInactiveObjectWaitsUntilItIsActivated) {
  scene->StartScene();
  GameObject& a = scene->CreateObject("A");
  a.SetActive(false);
  a.AddComponent<Recorder>("a");
  engine.RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Inject"})) << "injected when it joins a started scene";
  a.SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Inject", "a.Awake", "a.OnEnable", "a.Start", "a.Update",
                                             "a.LateUpdate"}));
}

TEST_F(LifecycleFixture, DontDestroyOnLoadKeepsAnObjectAcrossSceneSwitches) {
  scene->StartScene();
  GameObject& keeper = scene->CreateObject("Keeper");
  auto& rec = keeper.AddComponent<Recorder>("k");
  LifeWatch watch = keeper.Watch();
  engine.DontDestroyOnLoad(keeper);
  engine.RunFrames(1);
  engine.SetActiveScene(std::make_unique<Scene>("Next", 1)).StartScene();
  engine.RunFrames(2);
  EXPECT_TRUE(watch.Alive());
  // One frame in the first scene and two in the next make 3.
  EXPECT_EQ(rec.updates, 3);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "k.OnDisable"), 0);
}

TEST(Transform, ChildFollowsRotatedAndMirroredParent) {
  auto root = GameObject::CreateDetached("Root");
  GameObject& child = root->CreateChild("Child");
  child.GetTransform().SetLocalPosition({1, 0});
  child.GetTransform().SetLocalRotation(10);
  root->GetTransform().SetLocalPosition({2, 3});
  root->GetTransform().SetLocalRotation(90);
  // The child's (1, 0) turned by 90 degrees is (0, 1); added to the root's (2, 3) it gives (2, 4).
  // The rotations add up to 100.
  EXPECT_NEAR(child.GetTransform().Position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(child.GetTransform().Position().y, 4.0f, 1e-5f);
  EXPECT_NEAR(child.GetTransform().Rotation(), 100.0f, 1e-4f);
  EXPECT_NEAR(child.GetTransform().Right().y, std::sin(100.0f * 3.14159265f / 180.0f), 1e-5f);

  root->GetTransform().SetLocalRotation(0);
  root->GetTransform().SetLocalScale({-1, 1});
  // The root still stands at (2, 3), so the mirrored offset gives x = 2 - 1 = 1.
  EXPECT_NEAR(child.GetTransform().Position().x, 1.0f, 1e-5f) << "a negative x scale mirrors the children";
  EXPECT_NEAR(child.GetTransform().Rotation(), -10.0f, 1e-4f) << "and turns their sense of rotation";

  Vec2 world{5, -1};
  // A world position has to be taken back through the mirrored root: (5, -1) becomes the local
  // position (-3, -4).
  child.GetTransform().SetPosition(world);
  EXPECT_NEAR(child.GetTransform().Position().x, world.x, 1e-5f);
  EXPECT_NEAR(child.GetTransform().Position().y, world.y, 1e-5f);
}

TEST(Transform, ReparentingKeepsTheWorldPoseAndChangesTheVersion) {
  auto root = GameObject::CreateDetached("Root");
  GameObject& a = root->CreateChild("A");
  GameObject& b = root->CreateChild("B");
  a.GetTransform().SetLocalPose({1, 1}, 45, {2, 2});
  b.GetTransform().SetLocalPose({-3, 0}, 0, {1, 1});
  auto before = b.GetTransform().WorldVersion();
  b.SetParent(&a);
  // The version changes although the world pose does not: the local pose had to be recomputed
  // against A's offset, 45 degree turn and scale of 2.
  EXPECT_NE(b.GetTransform().WorldVersion(), before);
  EXPECT_NEAR(b.GetTransform().Position().x, -3.0f, 1e-4f);
  EXPECT_NEAR(b.GetTransform().Position().y, 0.0f, 1e-4f);
  EXPECT_NEAR(b.GetTransform().Rotation(), 0.0f, 1e-4f);
  EXPECT_NEAR(b.GetTransform().LossyScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(root->Find("A/B"), &b);
  auto moved = a.GetTransform().WorldVersion();
  a.GetTransform().SetLocalPosition({0, 0});
  EXPECT_NE(a.GetTransform().WorldVersion(), moved);
  EXPECT_NE(b.GetTransform().WorldVersion(), moved) << "a child's world pose changes with its parent";
}

}  // namespace
}  // namespace bw
