#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/scenes/BuildOrder.h"
#include "platform/scenes/SceneLoadOperation.h"

namespace bw {

class Engine;
class SceneLoader;

/// Moves the game between the scenes of its build order. Every load replaces the active scene
/// (objects marked with `Engine::DontDestroyOnLoad` stay) and happens at the end of the frame,
/// so no component is half-way through a callback when its scene goes. The latest request of a
/// frame wins. A scene that does not load is logged with the full message and the current
/// scene goes on; with no current scene the first scene of the build order that loads is used.
///
/// Activation runs: build, replace the active scene, the scene-prepared handler (the app installs
/// the scene's container there), `Scene::StartScene`, then the scene-loaded listeners.
class SceneManager {
 public:
  using SceneCallback = std::function<void(Scene&)>;
  using ListenerId = std::uint64_t;

  /// The engine and the loader must outlive the manager.
  SceneManager(Engine& engine, SceneLoader& loader, BuildOrder buildOrder);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  const BuildOrder& Order() const { return _order; }
  int SceneCount() const { return _order.Count(); }
  /// "assets/scenes/<name>.json" for a build index, or empty when out of range.
  std::string ScenePathByBuildIndex(int buildIndex) const;

  /// The active scene's name, or empty when there is none.
  std::string ActiveSceneName() const;
  /// The active scene's build index, or -1.
  int ActiveSceneBuildIndex() const;

  /// Loads a scene of the build order at the end of this frame. An unknown name or index is
  /// logged and changes nothing.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  /// Starts loading a scene; the operation says when it is done. Never null: a request that
  /// cannot start is returned already failed.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int buildIndex);

  /// Called with each new scene after it replaced the old one and before it starts.
  void SetScenePrepared(SceneCallback handler) { _prepared = std::move(handler); }
  /// Called with each new scene once it has started. Listeners may load another scene.
  ListenerId AddSceneLoadedListener(SceneCallback listener);
  void RemoveSceneLoadedListener(ListenerId id);

 private:
  friend class SceneLoadOperation;

  std::shared_ptr<SceneLoadOperation> Request(int buildIndex);
  void ScheduleProcessing();
  void Process();
  /// Builds the scene at `buildIndex`, or logs why not and returns null.
  std::unique_ptr<Scene> Build(int buildIndex);
  void Activate(std::unique_ptr<Scene> scene);
  /// With no active scene, the first scene of the build order that loads (other than `failed`).
  void FallBack(int failed);

  Engine& _engine;
  SceneLoader& _loader;
  BuildOrder _order;
  SceneCallback _prepared;
  struct Listener {
    ListenerId id;
    SceneCallback callback;
  };
  std::vector<Listener> _listeners;
  ListenerId _nextListener = 1;
  std::shared_ptr<SceneLoadOperation> _pending;
  bool _scheduled = false;
  Lifetime _lifetime;
};

}  // namespace bw
