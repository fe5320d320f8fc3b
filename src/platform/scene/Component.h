#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/Lifetime.h"
#include "platform/time/Routine.h"
#include "platform/time/RoutineScheduler.h"

namespace bw {

class Collider2D;
class Collision2D;
class ComponentRoster;
class Engine;
class GameObject;
class Scene;
class Transform;

/// The base of everything attached to a game object. The engine calls, in this order: the
/// constructor, `Inject` (by the container, once, when the scene or pool has one), `Awake`
/// (once, when the object is first live), `OnEnable`, `Start` (once, before the first
/// `Update`), then every frame `FixedUpdate` (per physics step), `Update`, `LateUpdate`, and
/// finally `OnDisable` and `OnDestroy`. An object is live when it is active in its hierarchy
/// and stands in a scene that has started.
class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& GetGameObject() const { return *_gameObject; }
  Transform& GetTransform() const;
  Scene* GetScene() const;
  /// The engine running this component's scene, or none for an object outside any scene.
  Engine* GetEngine() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// True between `OnEnable` and `OnDisable`.
  bool IsActiveAndEnabled() const { return _isEnabled; }
  bool Injected() const { return _injected; }
  void MarkInjected() { _injected = true; }

  template <typename T>
  T* GetComponent() const;

  /// Starts a routine owned by this component: it ends when the component is disabled or its
  /// object deactivated or destroyed. A component that is not live cannot start routines.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  LifeWatch Watch() const { return _lifetime.Watch(); }

  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A component that does not override one of these is found out at its first call and is not
  // called again in that pass: only what has work to do costs a frame anything.
  virtual void Update() { _passless[kUpdatePass] = true; }
  virtual void FixedUpdate() { _passless[kFixedPass] = true; }
  virtual void LateUpdate() { _passless[kLatePass] = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  /// The engine's list this kind of component belongs to while enabled, or null (the default).
  /// Engine-layer bases whose systems work on every enabled component of their kind (renderers,
  /// cameras, canvases, graphics) name it; the engine enters the component before `OnEnable`
  /// and takes it out before `OnDisable`.
  virtual ComponentRoster* RosterOf(Engine& /*engine*/) { return nullptr; }

 private:
  /// The frame passes, in the order a frame runs them.
  enum EPass : std::size_t { kFixedPass, kUpdatePass, kLatePass, kPassCount };

  friend class GameObject;
  friend class Scene;
  friend class ComponentCalls;
  friend class ComponentRoster;

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _isEnabled = false;
  bool _awoken = false;
  bool _injected = false;
  bool _started = false;
  bool _destroyed = false;
  // The component's place in each of its scene's pass lists, and the passes it has no work in.
  std::array<std::size_t, kPassCount> _passSlot{};
  std::array<bool, kPassCount> _passless{};
  ComponentRoster* _roster = nullptr;
  std::size_t _rosterSlot = 0;
  Lifetime _lifetime;
};

/// The engine's door to a component's lifecycle calls, which are protected for everyone else.
class ComponentCalls {
 public:
  static void Start(Component& c) { c.Start(); }
  static void Update(Component& c) { c.Update(); }
  static void FixedUpdate(Component& c) { c.FixedUpdate(); }
  static void LateUpdate(Component& c) { c.LateUpdate(); }
  static bool Started(const Component& c) { return c._started; }
  static void MarkStarted(Component& c) { c._started = true; }
};

}  // namespace bw

// Components are always used with their objects; this brings in the object and the template
// members that need it whole.
#include "platform/scene/GameObject.h"
