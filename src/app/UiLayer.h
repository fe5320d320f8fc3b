#pragma once

#include <memory>
#include <string>

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/UiSystem.h"

namespace bw {

class Engine;
class RenderSystem;
class Scene;
class SceneLoader;
class SpriteCache;

/// The app's UI: the UI system drawing every canvas, and the scene files built from
/// `assets/scenes/` with the components registered so far (the UI's). The app keeps it for its
/// whole run; it must go before the render system, the engine and the sprite cache.
class UiLayer {
 public:
  UiLayer(Engine& engine, RenderSystem& render, SpriteCache& sprites, const std::string& assetsFolder);
  ~UiLayer();
  UiLayer(const UiLayer&) = delete;
  UiLayer& operator=(const UiLayer&) = delete;

  UiSystem& Ui() { return _ui; }
  /// True when `assets/scenes/<name>.json` exists.
  bool HasSceneFile(const std::string& name) const;
  /// The scene built from its file, not started; null, with the reason logged (file, object,
  /// field), when the file does not load.
  std::unique_ptr<Scene> LoadSceneFile(const std::string& name);

 private:
  std::string _assetsFolder;
  ComponentRegistry _registry;
  std::unique_ptr<SceneLoader> _loader;
  UiSystem _ui;
};

}  // namespace bw
