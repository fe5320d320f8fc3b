/*
 * Copies object trees with Instantiate and checks what a copy takes over and where its references
 * lead. The sources come from a scene, from a prefab file and from objects built by hand. A
 * reference to something inside the copied tree must lead to its counterpart in the copy, while
 * one that leads outside must stay as it was. A copy belongs to its caller and to no scene until a
 * scene adopts it.
 */
#include <gtest/gtest.h>

#include "platform/scene/Instantiate.h"
#include "platform/scene/ObjectBlueprint.h"
#include "platform/scenefiles/SceneHarness.h"
#include "platform/scenefiles/TestComponents.h"

namespace bw {
namespace {

using scenetest::Counter;
using scenetest::EShape;
using scenetest::Probe;

struct Copies : ::testing::Test {
  ComponentRegistry registry;
  std::unique_ptr<SceneHarness> harness;
  void SetUp() override {
    scenetest::RegisterTestComponents(registry);
    harness = std::make_unique<SceneHarness>(registry);
    // The list is static and outlives a test, so events of an earlier one would otherwise show up
    // here.
    Counter::Events().clear();
  }
};

TEST_F(Copies, CarryRegisteredFieldsAndPointIntoThemselves) {
  harness->Start(R"({"objects": [
    {"name": "Goal"},
    {"name": "Pool", "children": [
      {"name": "Ball", "tag": "Ball", "active": false, "position": [1, 2], "rotation": 30, "scale": [-1, 1],
       "components": {
         "Probe": {"count": 4, "label": "ball", "shape": "Box", "limits": {"MaxTries": 3},
                   "target": "Pool/Ball/Trail", "pivot": "Pool/Ball", "partner": "Pool/Ball/Trail",
                   "targets": ["Goal", "Pool/Ball/Trail"], "partners": ["Pool/Ball/Trail", "Pool/Other"]},
         "Counter": {"label": "copy", "enabled": false}},
       "children": [{"name": "Trail", "components": {"Probe": {"target": "Goal", "pivot": "Pool"}}}]},
      {"name": "Other", "components": {"Probe": {}}}
    ]}
  ]})");
  GameObject& source = harness->Object("Pool/Ball");
  // Set by hand on the source, so that a copy of the whole component, rather than of its
  // registered fields, would be noticed below.
  harness->Get<Probe>("Pool/Ball").unregistered = 7;

  std::unique_ptr<GameObject> copy = Instantiate(source, registry);

  EXPECT_EQ(copy->Name(), "Ball");
  EXPECT_EQ(copy->Tag(), "Ball");
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(copy->GetTransform().LocalPosition(), Vec2(1, 2));
  EXPECT_FLOAT_EQ(copy->GetTransform().LocalRotation(), 30.0f);
  EXPECT_EQ(copy->GetTransform().LocalScale(), Vec2(-1, 1));
  // Source and copy share one blueprint; the pointers themselves are equal.
  EXPECT_EQ(copy->Blueprint(), source.Blueprint());
  EXPECT_EQ(copy->GetScene(), nullptr);
  ASSERT_EQ(copy->ChildCount(), 1u);
  GameObject& trail = *copy->Child(0);
  Probe* trailProbe = trail.GetComponent<Probe>();

  const Probe& p = *copy->GetComponent<Probe>();
  EXPECT_NE(&p, source.GetComponent<Probe>());
  EXPECT_EQ(p.count, 4);
  EXPECT_EQ(p.label, "ball");
  EXPECT_EQ(p.shape, EShape::Box);
  EXPECT_EQ(p.limits.MaxTries, 3);
  EXPECT_EQ(p.unregistered, 0.0f);  // only registered fields travel
  // Inside the copied tree: the copies.
  EXPECT_EQ(p.target, &trail);
  EXPECT_EQ(p.pivot, &copy->GetTransform());
  EXPECT_EQ(p.partner, trailProbe);
  // Outside it: the same objects as before.
  GameObject& goal = harness->Object("Goal");
  // The two cases meet in one list: Goal lies outside the tree and stays, Trail lies inside and is
  // replaced, and the order is kept.
  EXPECT_EQ(p.targets, (std::vector<GameObject*>{&goal, &trail}));
  EXPECT_EQ(p.partners,
            (std::vector<Probe*>{trailProbe, harness->Object("Pool/Other").GetComponent<Probe>()}));
  EXPECT_EQ(trailProbe->target, &goal);
  EXPECT_EQ(trailProbe->pivot, &harness->Object("Pool").GetTransform());

  Counter* counter = copy->GetComponent<Counter>();
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->label, "copy");
  EXPECT_FALSE(counter->Enabled());

  // Placed in the running scene and switched on, the copy lives; the template stays dormant.
  copy->SetActive(true);
  // Both switches are needed, since the source was inactive and its Counter disabled, and the copy
  // took over both.
  counter->SetEnabled(true);
  // Adopt takes ownership and leaves the pointer empty, so the copy is reached through the
  // returned reference from here on.
  GameObject& placed = harness->ActiveScene().Adopt(std::move(copy));
  harness->Run(3);
  EXPECT_EQ(placed.GetComponent<Counter>()->updates, 3);
  EXPECT_EQ(source.GetComponent<Counter>()->updates, 0);
  // The source's Counter has the same label, so had it woken as well, "copy.Awake" would stand
  // here twice.
  EXPECT_EQ(Counter::Events(), (std::vector<std::string>{"copy.Awake", "copy.Start"}));
}

TEST_F(Copies, OfAnUnregisteredComponentFailNamingTypeAndObject) {
  auto root = GameObject::CreateDetached("Pool");
  GameObject& ball = root->CreateChild("Ball");
  ball.AddComponent<Probe>();
  ball.CreateChild("Glow").AddComponent<scenetest::Stray>();
  try {
    Instantiate(*root, registry);
    FAIL() << "copied an unregistered component";
  } catch (const std::logic_error& e) {
    // The component sits two levels below the copied root, and the message gives the whole path
    // down to it.
    EXPECT_STREQ(e.what(), "cannot copy Pool/Ball/Glow: its component scenetest::Stray is not registered");
  }
}

TEST_F(Copies, OfALoadedPrefabAreIndependentOfEachOther) {
  std::unique_ptr<GameObject> prefab = harness->Loader().LoadPrefab("Launcher");
  std::unique_ptr<GameObject> first = Instantiate(*prefab, registry);
  // Made from a copy, not from the prefab, so references that the first copy had already
  // redirected must be redirected once more.
  std::unique_ptr<GameObject> second = Instantiate(*first, registry);
  // Changed only after the second copy exists, so a component shared between the trees would show
  // 99 below.
  first->GetComponent<Probe>()->count = 99;

  EXPECT_EQ(second->GetComponent<Probe>()->count, 3);
  EXPECT_EQ(prefab->GetComponent<Probe>()->count, 3);
  EXPECT_EQ(second->GetComponent<Probe>()->pivot, &second->Find("Body")->GetTransform());
  EXPECT_EQ(second->GetComponent<Probe>()->partner, second->Find("Body/Center")->GetComponent<Probe>());
  // A reference from a grandchild up to the root leads to the new root.
  EXPECT_EQ(second->Find("Body/Center")->GetComponent<Probe>()->target, second.get());
  ASSERT_NE(second->Blueprint(), nullptr);
  // The blueprint came along through both copies and still names the prefab's file.
  EXPECT_EQ(second->Blueprint()->file, "assets/prefabs/Launcher.json");
}

}  // namespace
}  // namespace bw
