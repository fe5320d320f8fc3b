/*
 * Builds scenes out of prefab instances and checks how the layers of values combine: the prefab, a
 * variant of it, and the instance in the scene. A field that an outer layer mentions wins, and the
 * others keep the value from further in. References written in a prefab are looked up inside each
 * instance, those in a scene by the names the scene sees. Prefabs are mostly served from memory;
 * the last test reads a scene and its prefab from the fixture files.
 */
#include <gtest/gtest.h>

#include "platform/scene/ObjectBlueprint.h"
#include "platform/scenefiles/SceneHarness.h"
#include "platform/scenefiles/TestComponents.h"

namespace bw {
namespace {

using scenetest::Counter;
using scenetest::EShape;
using scenetest::Probe;

struct Prefabs : ::testing::Test {
  ComponentRegistry registry;
  std::unique_ptr<SceneHarness> harness;
  void SetUp() override {
    scenetest::RegisterTestComponents(registry);
    harness = std::make_unique<SceneHarness>(registry);
    // The stock prefab the tests vary. Its values differ from those an instance sets, so an
    // assertion can tell which layer a value came from.
    harness->AddPrefab("Spring", R"j({
      "tag": "Spring", "position": [0, 1], "scale": [1, 2],
      "components": {"Probe": {"count": 3, "speed": 350, "label": "stock", "shape": "Box", "steps": [1, 2]}},
      "children": [{"name": "Coil", "components": {"Probe": {"label": "coil"}}}]
    })j");
  }
};

TEST_F(Prefabs, AnOverrideChangesOneFieldAndKeepsTheRest) {
  // The text contains a closing bracket followed by a quote, as in "Spring (1)", which would end a
  // raw string without the j delimiter.
  harness->Start(R"j({"objects": [
    {"name": "Spring (1)", "prefab": "Spring", "tag": "Bouncy", "position": [2, 3], "active": false,
     "components": {"Probe": {"count": 5}, "Counter": {"label": "added"}},
     "overrides": {"Coil": {"rotation": 90, "components": {"Probe": {"shape": "Polygon"}}}},
     "children": [{"name": "Extra"}]},
    {"prefab": "Spring"}
  ]})j");
  GameObject& changed = harness->Object("Spring (1)");
  const Probe& p = *changed.GetComponent<Probe>();
  // Only count comes from the instance; speed, label, shape and steps below come from the prefab.
  EXPECT_EQ(p.count, 5);
  EXPECT_FLOAT_EQ(p.speed, 350.0f);
  EXPECT_EQ(p.label, "stock");
  EXPECT_EQ(p.shape, EShape::Box);
  EXPECT_EQ(p.steps, (std::vector<int>{1, 2}));
  EXPECT_EQ(changed.Tag(), "Bouncy");
  EXPECT_FALSE(changed.ActiveSelf());
  EXPECT_EQ(changed.GetTransform().LocalPosition(), Vec2(2, 3));
  EXPECT_EQ(changed.GetTransform().LocalScale(), Vec2(1, 2));  // the prefab's, not overridden
  ASSERT_NE(changed.GetComponent<Counter>(), nullptr);
  EXPECT_EQ(changed.GetComponent<Counter>()->label, "added");
  EXPECT_EQ(changed.ComponentCount(), 2u);  // the Probe was changed in place, not added again

  // An entry in "overrides" is keyed by the child's path below the instance's root. Here it
  // changes the shape and the rotation, and the label stays.
  const Probe& coil = harness->Get<Probe>("Spring (1)/Coil");
  EXPECT_EQ(coil.shape, EShape::Polygon);
  EXPECT_EQ(coil.label, "coil");
  EXPECT_FLOAT_EQ(harness->Object("Spring (1)/Coil").GetTransform().LocalRotation(), 90.0f);
  EXPECT_NE(harness->ActiveScene().Find("Spring (1)/Extra"), nullptr);

  // The second instance is the prefab as its file says: the first one's changes stayed with it.
  GameObject& plain = harness->Object("Spring");
  EXPECT_EQ(plain.GetComponent<Probe>()->count, 3);
  EXPECT_EQ(plain.Tag(), "Spring");
  EXPECT_EQ(plain.GetTransform().LocalPosition(), Vec2(0, 1));
  // Neither the prefab nor this instance gives Coil a shape, so it has the default; Polygon would
  // mean that the first instance's override had leaked.
  EXPECT_EQ(harness->Get<Probe>("Spring/Coil").shape, EShape::Circle);
  EXPECT_EQ(plain.ChildCount(), 1u);
  ASSERT_NE(plain.Blueprint(), nullptr);
  EXPECT_EQ(plain.Blueprint()->prefab, "Spring");
  // The path says where in the scene file the instance stands.
  EXPECT_EQ(plain.Blueprint()->path, "objects/Spring");
}

TEST_F(Prefabs, ReferencesInsideAPrefabStayWithinEachInstance) {
  // Paths in a prefab start below its root, so the child is "Body" and not "Launcher/Body", and
  // "." is the root itself.
  harness->AddPrefab("Launcher", R"j({
    "components": {"Probe": {"target": "Body", "pivot": ".", "partner": "Body/Center"}},
    "children": [{"name": "Body", "children": [{"name": "Center", "components": {"Probe": {"target": "."}}}]}]
  })j");
  harness->Start(R"j({"objects": [
    {"name": "Launcher (1)", "prefab": "Launcher", "overrides": {"Body": {"name": "Barrel"}}},
    {"name": "Launcher (2)", "prefab": "Launcher"},
    {"name": "Aimer", "components": {"Probe": {"target": "Launcher (2)/Body/Center", "partner": "Launcher (1)/Barrel/Center"}}}
  ]})j");
  for (const char* name : {"Launcher (1)", "Launcher (2)"}) {
    SCOPED_TRACE(name);
    // The children are taken by index because Body is called Barrel in the first instance.
    GameObject& root = harness->Object(name);
    GameObject& body = *root.Child(0);
    GameObject& center = *body.Child(0);
    const Probe& p = *root.GetComponent<Probe>();
    EXPECT_EQ(p.target, &body);
    EXPECT_EQ(p.pivot, &root.GetTransform());
    EXPECT_EQ(p.partner, center.GetComponent<Probe>());
    // Center wrote "." and got the root, not itself: the dot means the prefab's root wherever the
    // component sits.
    EXPECT_EQ(center.GetComponent<Probe>()->target, &root);
  }
  // The instance renamed its Body; the prefab's own reference to it still holds.
  EXPECT_EQ(harness->Object("Launcher (1)").Child(0)->Name(), "Barrel");

  // The scene reaches into instances by the names the scene sees.
  const Probe& aimer = harness->Get<Probe>("Aimer");
  EXPECT_EQ(aimer.target, &harness->Object("Launcher (2)/Body/Center"));
  EXPECT_EQ(aimer.partner, harness->Object("Launcher (1)/Barrel/Center").GetComponent<Probe>());
}

TEST_F(Prefabs, VariantsAndRepeatedComponentsOverrideInPlace) {
  // A variant is a prefab whose root is an instance of another; the n-th mention of a type
  // changes the n-th component of that type.
  harness->AddPrefab("Pieces/Twin",
                     R"j({"components": [{"Probe": {"label": "left"}}, {"Probe": {"label": "right"}}]})j");
  harness->AddPrefab("Pieces/BigSpring",
                     R"j({"prefab": "Spring", "scale": 3, "components": {"Probe": {"count": 9}}})j");
  harness->Start(R"j({"objects": [
    {"prefab": "Pieces/BigSpring", "components": {"Probe": {"label": "mine"}}},
    {"prefab": "Pieces/Twin", "components": [{"Probe": {}}, {"Probe": {"label": "changed"}}, {"Probe": {"label": "third"}}]}
  ]})j");
  // The object is called after the last part of the prefab's name, without "Pieces/".
  const Probe& big = harness->Get<Probe>("BigSpring");
  // Three layers meet here: the variant raises count from 3 to 9, the scene sets the label to
  // "mine", and the speed of 350 comes from Spring.
  EXPECT_EQ(big.count, 9);
  EXPECT_EQ(big.label, "mine");
  EXPECT_FLOAT_EQ(big.speed, 350.0f);
  EXPECT_EQ(harness->Object("BigSpring").GetTransform().LocalScale(), Vec2(3, 3));
  EXPECT_NE(harness->ActiveScene().Find("BigSpring/Coil"), nullptr);

  GameObject& twin = harness->Object("Twin");
  std::vector<Probe*> probes;
  twin.GetComponents(probes);
  ASSERT_EQ(probes.size(), 3u);
  // The empty first entry only holds the place of "left", so that the second entry changes
  // "right". The third finds no component to change and is added.
  EXPECT_EQ(probes[0]->label, "left");
  EXPECT_EQ(probes[1]->label, "changed");
  EXPECT_EQ(probes[2]->label, "third");
}

TEST_F(Prefabs, ComeFromTheirFilesOnDisk) {
  // The values below are those of the fixture's Level scene and the prefab it uses, so they must
  // change together with these files.
  harness->StartFile("Level");
  GameObject& launcher = harness->Object("Launcher (2)");
  const Probe& p = *launcher.GetComponent<Probe>();
  EXPECT_EQ(launcher.Tag(), "Launcher");
  EXPECT_EQ(launcher.GetTransform().LocalPosition(), Vec2(1.5f, -2));
  EXPECT_FLOAT_EQ(p.speed, 500.0f);
  EXPECT_EQ(p.count, 3);
  EXPECT_EQ(p.pivot, &harness->Object("Launcher (2)/Body").GetTransform());
  const Probe& controller = harness->Get<Probe>("Controller");
  EXPECT_EQ(controller.target, &harness->Object("Launcher (2)/Body"));
  EXPECT_EQ(controller.limits.MaxTries, 3);
  EXPECT_FLOAT_EQ(controller.limits.MaxDuration, 45.5f);
}

}  // namespace
}  // namespace bw
