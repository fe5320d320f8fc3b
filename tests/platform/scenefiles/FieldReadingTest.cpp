/*
 * Loads small scenes from JSON text and checks what arrived in the objects and their components:
 * plain values, references, lists, records and colours. Each test gets a registry filled with the
 * test components and a harness that parses the text, starts the scene and finds objects by path.
 * The harness throws when a path or component is absent, so a broken load ends the test with the
 * path in its message.
 */
#include <gtest/gtest.h>

#include "platform/scenefiles/SceneHarness.h"
#include "platform/scenefiles/TestComponents.h"

namespace bw {
namespace {

using scenetest::Counter;
using scenetest::EShape;
using scenetest::Probe;
using scenetest::Secretive;

struct FieldReading : ::testing::Test {
  // Declared before the harness, and so destroyed after it, because the harness is given the
  // registry by reference.
  ComponentRegistry registry;
  std::unique_ptr<SceneHarness> harness;
  void SetUp() override {
    scenetest::RegisterTestComponents(registry);
    harness = std::make_unique<SceneHarness>(registry);
  }
};

TEST_F(FieldReading, EveryKindOfFieldTakesItsValueFromTheFile) {
  harness->Start(R"({"objects": [
    {"name": "Canvas", "children": [{"name": "PausePanel", "components": {"Probe": {"label": "panel"}}}]},
    {"name": "A", "tag": "Rect", "active": true, "position": [1, 2], "rotation": 45, "scale": [-1, 2],
     "components": {"Probe": {
       "flag": true, "count": 7, "speed": 2.5, "precise": 0.125, "label": "hello",
       "offset": [0.5, -1], "gravity": [0, -9.81, 0], "tint": [1, 0.5, 0.25, 0.75], "shape": "Polygon",
       "target": "Canvas/PausePanel", "pivot": "Canvas", "partner": "Canvas/PausePanel",
       "steps": [1, 2, 3], "targets": ["Canvas", null, "A"], "partners": ["Canvas/PausePanel"],
       "limits": {"MaxTries": 4}
     }}}
  ]})");
  GameObject& panel = harness->Object("Canvas/PausePanel");
  GameObject& a = harness->Object("A");
  const Probe& p = harness->Get<Probe>("A");

  EXPECT_EQ(a.Tag(), "Rect");
  EXPECT_EQ(a.GetTransform().LocalPosition(), Vec2(1, 2));
  EXPECT_FLOAT_EQ(a.GetTransform().LocalRotation(), 45.0f);
  EXPECT_EQ(a.GetTransform().LocalScale(), Vec2(-1, 2));

  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, 7);
  EXPECT_FLOAT_EQ(p.speed, 2.5f);
  EXPECT_DOUBLE_EQ(p.precise, 0.125);
  EXPECT_EQ(p.label, "hello");
  EXPECT_EQ(p.offset, Vec2(0.5f, -1));
  EXPECT_EQ(p.gravity, (Vec3{0, -9.81f, 0}));
  EXPECT_EQ(p.tint, (Color{1, 0.5f, 0.25f, 0.75f}));
  EXPECT_EQ(p.shape, EShape::Polygon);
  // The file gives a path in each case; the type of the field decides whether the object, its
  // Transform or its Probe is stored.
  EXPECT_EQ(p.target, &panel);
  EXPECT_EQ(p.pivot, &harness->Object("Canvas").GetTransform());
  EXPECT_EQ(p.partner, panel.GetComponent<Probe>());
  EXPECT_EQ(p.steps, (std::vector<int>{1, 2, 3}));
  // A null entry keeps its place in the list, and "A" refers to the very object that holds this
  // Probe.
  EXPECT_EQ(p.targets, (std::vector<GameObject*>{&harness->Object("Canvas"), nullptr, &a}));
  EXPECT_EQ(p.partners, (std::vector<Probe*>{panel.GetComponent<Probe>()}));
  // A record given in place keeps the defaults of the fields it leaves out.
  EXPECT_EQ(p.limits.MaxTries, 4);
  EXPECT_FLOAT_EQ(p.limits.MaxDuration, 60.0f);
}

TEST_F(FieldReading, PrivateFieldsAreSetThroughTheComponentsOwnDescription) {
  harness->Start(R"({"objects": [
    {"name": "Spawn"},
    {"name": "Manager", "components": {"Secretive": {"_tries": 3, "_spawnPoint": "Spawn"}}}
  ]})");
  const Secretive& s = harness->Get<Secretive>("Manager");
  EXPECT_EQ(s.Tries(), 3);
  EXPECT_EQ(s.Spawn(), &harness->Object("Spawn").GetTransform());
}

TEST_F(FieldReading, RecordsComeFromAssetFilesByPath) {
  // The path here is relative to the assets folder, while the scene names the same file with
  // "assets/" in front.
  harness->AddFile("settings/Hard.json", R"({"MaxDuration": 30})");
  harness->Start(R"({"objects": [
    {"name": "A", "components": {"Probe": {"limits": "assets/settings/Hard.json"}}},
    {"name": "B", "components": {"Probe": {"limits": "assets/settings/Hard.json"}}}
  ]})");
  for (const char* name : {"A", "B"}) {
    const Probe& p = harness->Get<Probe>(name);
    // The file leaves MaxTries out, so the default of 2 stands.
    EXPECT_EQ(p.limits.MaxTries, 2) << name;
    EXPECT_FLOAT_EQ(p.limits.MaxDuration, 30.0f) << name;
  }
}

TEST_F(FieldReading, ColoursAreChannelListsOrHexCodes) {
  struct Case {
    const char* tint;
    Color expected;
  };
  // Two hex digits make a channel, in either letter case: FF is 255, 80 is 128, and a fourth pair,
  // 40, is an alpha of 64. A list of three channels gets an alpha of 1.
  const Case cases[] = {
      {R"("#FF8000")", Color::FromBytes(255, 128, 0)},
      {R"("#ff800040")", Color::FromBytes(255, 128, 0, 64)},
      {"[0.5, 0.25, 1]", Color{0.5f, 0.25f, 1, 1}},
  };
  for (const Case& c : cases) {
    // The tint is spliced in as raw JSON, which is why the hex cases carry their own quotes. Each
    // round replaces the active scene.
    harness->Start(std::string(R"({"objects": [{"name": "A", "components": {"Probe": {"tint": )") + c.tint +
                   "}}}]}");
    EXPECT_EQ(harness->Get<Probe>("A").tint, c.expected) << c.tint;
  }
}

TEST_F(FieldReading, ComponentsKeepFileOrderAndMayRepeatOrStartDisabled) {
  // The components form a list here because Probe occurs twice, which as an object would repeat a
  // key.
  harness->Start(R"({"objects": [
    {"name": "A", "scale": 2, "components": [
      {"Probe": {"label": "first"}},
      {"Counter": {"label": "c", "enabled": false}},
      {"Probe": {"label": "second"}}
    ]}
  ]})");
  GameObject& a = harness->Object("A");
  // Stops the test before the indexed access below if a component is missing.
  ASSERT_EQ(a.ComponentCount(), 3u);
  EXPECT_EQ(static_cast<Probe*>(a.ComponentAt(0))->label, "first");
  EXPECT_EQ(static_cast<Probe*>(a.ComponentAt(2))->label, "second");
  auto* counter = dynamic_cast<Counter*>(a.ComponentAt(1));
  ASSERT_NE(counter, nullptr);
  EXPECT_FALSE(counter->Enabled());
  harness->Run(2);
  // Two frames ran, but a component that starts disabled gets no update.
  EXPECT_EQ(counter->updates, 0);
  // A single number as scale applies to both axes.
  EXPECT_EQ(a.GetTransform().LocalScale(), Vec2(2, 2));
}

}  // namespace
}  // namespace bw
