#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/scene/GameObject.h"

namespace bw {

class Engine;

/// Calls `Inject` on components; the container of a scene implements it.
class ComponentInjector {
 public:
  virtual ~ComponentInjector() = default;
  virtual void InjectComponent(Component& component) = 0;
};

/// A per-scene service the engine steps along with the scene (its physics world, for one).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  /// One physics step, after every component's `FixedUpdate`.
  virtual void FixedStep(float /*dt*/) {}
  /// Once per frame after `LateUpdate`.
  virtual void LateFrame() {}
};

/// A set of root objects with a name and a build index. A scene is built dormant (nothing is
/// called), then started: every component is injected first, then woken and enabled.
class Scene {
 public:
  explicit Scene(std::string name = "Scene", int buildIndex = -1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  int BuildIndex() const { return _buildIndex; }

  Engine* GetEngine() const { return _engine; }
  /// The routines of this scene's components run on the engine's scheduler.
  RoutineScheduler* Routines() const { return _routines; }
  void SetEngine(Engine* engine, RoutineScheduler* routines) {
    _engine = engine;
    _routines = routines;
  }

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  /// Places a detached tree at the root (or under `parent`).
  GameObject& Adopt(std::unique_ptr<GameObject> object, GameObject* parent = nullptr);

  std::size_t RootCount() const { return _roots.size(); }
  GameObject* Root(std::size_t i) const { return _roots[i].get(); }
  /// Finds an object by its path of names from the root ("Canvas/PausePanel").
  GameObject* Find(std::string_view path) const;
  GameObject* FindWithTag(std::string_view tag) const;

  ComponentInjector* Injector() const { return _injector; }
  void SetInjector(ComponentInjector* injector) { _injector = injector; }
  /// Injects every component of the subtree that has not been injected yet.
  void InjectTree(GameObject& root);

  bool Started() const { return _started; }
  /// Injects all components, then wakes and enables the live ones.
  void StartScene();

  template <typename T, typename... Args>
  T& AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    _systems.emplace_back(std::type_index(typeid(T)), std::move(s));
    return ref;
  }
  template <typename T>
  T* GetSystem() const {
    for (auto& [type, s] : _systems) {
      if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    }
    return nullptr;
  }

  /// Frame passes, called by the engine.
  void RunStarts();
  void RunFixedUpdate();
  void RunSystemsFixedStep(float dt);
  void RunUpdate();
  void RunLateUpdate();
  void RunSystemsLateFrame();
  /// Destroys what was marked during the frame.
  void FlushDestroyed();

  /// Destroys everything at once (the scene is being unloaded).
  void Unload();

  /// Moves a root object, with everything under it, to another scene without any enable or
  /// disable calls: objects that survive scene loads go to the engine's lasting scene this way.
  void TransferRoot(GameObject& root, Scene& target);

  /// Changes whenever an object of the scene moves in its tree (a new parent, a root adopted or
  /// taken in from another scene): whoever keeps objects in tree order re-sorts when it differs.
  std::uint64_t HierarchyVersion() const { return _hierarchyVersion; }
  void HierarchyChanged() { ++_hierarchyVersion; }
  /// True when `a` comes before `b` in a depth-first walk of the scene (an object before its
  /// children, earlier siblings first). Both must stand in this scene.
  static bool TreeOrderLess(const GameObject& a, const GameObject& b);

 private:
  friend class GameObject;
  friend class Component;

  void RegisterLive(Component& c);
  void UnregisterLive(Component& c);
  void QueueDestroy(GameObject& o);
  void QueueDestroy(Component& c);
  void CompactLive();
  /// Calls one pass on every live, started component that has work in it.
  template <typename Call>
  void RunPass(std::size_t pass, Call call);

  std::string _name;
  int _buildIndex;
  Engine* _engine = nullptr;
  RoutineScheduler* _routines = nullptr;
  ComponentInjector* _injector = nullptr;
  bool _started = false;
  bool _unloading = false;
  std::uint64_t _hierarchyVersion = 0;
  std::vector<std::unique_ptr<GameObject>> _roots;
  // Live components in the order they were enabled, one list per frame pass; a component that
  // has no work in a pass leaves that pass's list. Left places are null until compacted.
  std::array<std::vector<Component*>, 3> _passes;
  std::array<bool, 3> _passHoles{};
  std::vector<Component*> _pendingStart;
  std::vector<GameObject*> _destroyQueue;
  std::vector<Component*> _componentDestroyQueue;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> _systems;
};

}  // namespace bw
