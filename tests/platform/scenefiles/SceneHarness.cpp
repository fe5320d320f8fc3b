/*
 * Turns JSON text or a scene file into a running scene. The loader builds it, Activate hands it to
 * the engine and starts it, and lookups go through whichever scene the engine holds as active.
 */
#include "platform/scenefiles/SceneHarness.h"

namespace bw {

SceneHarness::SceneHarness(const ComponentRegistry& registry, std::filesystem::path assets)
    : _loader(registry, std::move(assets)) {}

std::filesystem::path SceneHarness::FixtureAssets() {
  return std::filesystem::path(BALLWORKS_TEST_FIXTURES) / "scenefiles";
}

void SceneHarness::AddPrefab(const std::string& name, std::string json) {
  _loader.AddFile("prefabs/" + name + ".json", std::move(json));
}

Scene& SceneHarness::Activate(std::unique_ptr<Scene> scene) {
  Scene& active = _engine.SetActiveScene(std::move(scene));
  // Started only once the engine holds it as the active scene.
  active.StartScene();
  return active;
}

Scene& SceneHarness::Start(std::string_view json, std::string_view name) {
  // No file of this name is read; the path only tells load errors what to call the text.
  return Activate(_loader.ParseScene(json, name, -1, "assets/scenes/" + std::string(name) + ".json"));
}

Scene& SceneHarness::StartFile(std::string_view name) { return Activate(_loader.LoadScene(name)); }

Scene& SceneHarness::ActiveScene() {
  if (!_engine.ActiveScene()) throw std::runtime_error("no active scene");
  return *_engine.ActiveScene();
}

GameObject& SceneHarness::Object(std::string_view path) {
  GameObject* object = ActiveScene().Find(path);
  if (!object) throw std::runtime_error("no object " + std::string(path) + " in the active scene");
  return *object;
}

}  // namespace bw
