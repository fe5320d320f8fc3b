#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/runtime/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scenes/SceneLoader.h"

namespace bw {

/// Builds a scene from JSON text or a fixture file, makes it the engine's active scene, starts
/// it and runs frames: the way scene tests put a level on the board.
///
///     SceneHarness h(registry);
///     h.AddPrefab("Ball", R"({"tag": "Ball", "components": {"Ball": {}}})");
///     h.Start(R"({"objects": [{"prefab": "Ball", "position": [0, 3]}]})");
///     h.Run(60);
///     EXPECT_EQ(h.Get<Ball>("Ball").bounces, 1);
class SceneHarness {
 public:
  /// `assets` is the folder that stands for assets/ (scenes/, prefabs/, ...); by default the
  /// fixtures of these tests.
  explicit SceneHarness(const ComponentRegistry& registry, std::filesystem::path assets = FixtureAssets());

  static std::filesystem::path FixtureAssets();

  Engine& GetEngine() { return _engine; }
  SceneLoader& Loader() { return _loader; }

  /// Serves `prefabs/<name>.json` (or any file under the assets folder) from memory.
  void AddPrefab(const std::string& name, std::string json);
  void AddFile(const std::string& relativePath, std::string json) {
    _loader.AddFile(relativePath, std::move(json));
  }

  /// Parses `json` as a scene, makes it active and starts it. Load errors propagate.
  Scene& Start(std::string_view json, std::string_view name = "Test");
  /// The same for `scenes/<name>.json`.
  Scene& StartFile(std::string_view name);
  void Run(int frames) { _engine.RunFrames(frames); }

  Scene& ActiveScene();
  /// The object at `path` in the active scene; throws when there is none, so the test fails
  /// with the path in its message.
  GameObject& Object(std::string_view path);
  template <typename T>
  T& Get(std::string_view path) {
    T* component = Object(path).GetComponent<T>();
    if (!component) throw std::runtime_error("no such component on " + std::string(path));
    return *component;
  }

 private:
  Scene& Activate(std::unique_ptr<Scene> scene);

  Engine _engine;
  SceneLoader _loader;
};

}  // namespace bw
