// Cost of building a level-sized scene from its file, and of one template copy (what a pool
// pays when it grows by one).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Instantiate.h"
#include "platform/scenes/SceneLoader.h"

namespace bw {
namespace {

// Carries one field of each kind a scene file has to fill: plain numbers, a colour, and references
// to a transform, a component and a list of objects.
class Element : public Component {
 public:
  float rotationAngle = 45;
  float launchForce = 350;
  // References are not owned. The JSON gives them as paths, such as "Barrel/Center" for a
  // grandchild or "." for the object itself.
  Transform* body = nullptr;
  Element* partner = nullptr;
  std::vector<GameObject*> targets;
  Color tint;
  // These names are the keys used in the JSON texts below, so a rename has to be made in both
  // places.
  static void Describe(ComponentType<Element>& t) {
    t.Field("rotationAngle", &Element::rotationAngle)
        .Field("launchForce", &Element::launchForce)
        .Field("body", &Element::body)
        .Field("partner", &Element::partner)
        .Field("targets", &Element::targets)
        .Field("tint", &Element::tint);
  }
};

// Five objects: the root, Barrel, Center, Trigger and Sound. All but Barrel carry an Element,
// which is why partner points at Barrel/Center.
constexpr const char* kPrefab = R"({
  "tag": "Launcher",
  "components": {"Element": {"body": "Barrel", "partner": "Barrel/Center", "targets": [".", "Barrel"]}},
  "children": [
    {"name": "Barrel", "children": [{"name": "Center", "components": {"Element": {"tint": "#FF8000"}}}]},
    {"name": "Trigger", "components": {"Element": {"launchForce": 10}}},
    {"name": "Sound", "components": {"Element": {}}}
  ]
})";

// Goal comes first without a comma, so every later entry can begin with one. Each instance adds a
// launcher with overrides and an Aim object that refers to it by name.
std::string LevelText(int instances) {
  std::string text = R"({"objects": [{"name": "Goal", "components": {"Element": {}}})";
  for (int i = 0; i < instances; ++i) {
    std::string name = "Launcher (" + std::to_string(i) + ")";
    text +=
        R"(, {"name": ")" + name + R"(", "prefab": "Launcher", "position": [)" + std::to_string(i % 8) +
        R"(, 1], "components": {"Element": {"rotationAngle": 60}}, "overrides": {"Barrel": {"rotation": 15}}})";
    text += R"(, {"name": "Aim )" + std::to_string(i) + R"(", "components": {"Element": {"body": ")" + name +
            R"(/Barrel", "targets": ["Goal", ")" + name + R"("]}}})";
  }
  return text + "]}";
}

void BM_LoadLevelScene(benchmark::State& state) {
  ComponentRegistry registry;
  registry.Register<Element>("Element");
  // The folder need not exist: the only prefab is handed over as text through AddFile, which keeps
  // disk reads out of the timing.
  SceneLoader loader(registry, "/nonexistent");
  loader.AddFile("prefabs/Launcher.json", kPrefab);
  std::string text = LevelText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The scene dies at the end of each iteration, so its destruction is timed along with the
    // parsing.
    std::unique_ptr<Scene> scene = loader.ParseScene(text, "14");
    benchmark::DoNotOptimize(scene.get());
  }
  // Worked out, not counted: Goal plus, per instance, five prefab objects and one Aim, so 10
  // instances give 61. Changing the prefab's children means changing the 6.
  state.counters["objects"] = static_cast<double>(1 + state.range(0) * 6);
}
BENCHMARK(BM_LoadLevelScene)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

// The prefab is loaded once outside the loop, so an iteration covers only copying its five objects
// and destroying the copy.
void BM_InstantiatePrefab(benchmark::State& state) {
  ComponentRegistry registry;
  registry.Register<Element>("Element");
  SceneLoader loader(registry, "/nonexistent");
  loader.AddFile("prefabs/Launcher.json", kPrefab);
  std::unique_ptr<GameObject> prefab = loader.LoadPrefab("Launcher");
  for (auto _ : state) {
    std::unique_ptr<GameObject> copy = Instantiate(*prefab, registry);
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(BM_InstantiatePrefab)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw
