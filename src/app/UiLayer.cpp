/*
 * Registers the UI components, then creates the scene loader on that registry and provides it with
 * the sprite cache, turning load exceptions into a logged error and a null scene.
 */
#include "app/UiLayer.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/render/SpriteCache.h"
#include "platform/scenes/SceneLoader.h"
#include "platform/ui/RegisterUiComponents.h"

namespace bw {

UiLayer::UiLayer(Engine& engine, RenderSystem& render, SpriteCache& sprites, const std::string& assetsFolder)
    : _assetsFolder(assetsFolder), _ui(engine, render, assetsFolder) {
  RegisterUiComponents(_registry);
  _loader = std::make_unique<SceneLoader>(_registry, assetsFolder);
  _loader->Provide(sprites);
}

// Defined here because deleting the loader needs the complete SceneLoader type, which the header
// only forward-declares.
UiLayer::~UiLayer() = default;

bool UiLayer::HasSceneFile(const std::string& name) const {
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos) {
    return false;
  }
  // With an error code, a file system failure reads as "no such scene" and does not throw.
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(_assetsFolder) / "scenes" / (name + ".json"),
                                          ec);
}

std::unique_ptr<Scene> UiLayer::LoadSceneFile(const std::string& name) {
  try {
    return _loader->LoadScene(name);
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return nullptr;
  }
}

}  // namespace bw
