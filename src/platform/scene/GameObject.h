#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace bw {

class Scene;
struct ObjectBlueprint;

/// A node of a scene: a name, a tag, an active flag, a transform, children and components.
/// Objects own their children and components. Destruction is deferred to the end of the
/// frame (`Destroy`), so callbacks never see an object vanish under them.
class GameObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  /// An object outside any scene: a template, or a tree being built before it is placed.
  static std::unique_ptr<GameObject> CreateDetached(std::string name);

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }

  bool ActiveSelf() const { return _activeSelf; }
  /// Active itself and every parent active.
  bool ActiveInHierarchy() const;
  /// True while its components receive calls: active in hierarchy, in a started scene.
  bool Live() const { return _live; }
  void SetActive(bool active);

  Transform& GetTransform() { return _transform; }
  const Transform& GetTransform() const { return _transform; }
  Scene* GetScene() const { return _scene; }

  GameObject* Parent() const { return _parent; }
  std::size_t ChildCount() const { return _children.size(); }
  GameObject* Child(std::size_t i) const { return _children[i].get(); }
  /// Finds a descendant by a relative path of names ("Barrel/Center").
  GameObject* Find(std::string_view path) const;
  /// The path of names from the scene root, for messages.
  std::string Path() const;

  /// Moves this object under `parent` (or to its scene's root when null). With
  /// `worldPositionStays` the object keeps its world pose.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  /// Creates a child object.
  GameObject& CreateChild(std::string name);
  /// Places a detached tree under this object.
  GameObject& AdoptChild(std::unique_ptr<GameObject> child, bool worldPositionStays = false);

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    AttachComponent(std::move(c));
    return ref;
  }
  void AttachComponent(std::unique_ptr<Component> component);

  /// The first component of type `T` (a class or an interface), or null. The answer is
  /// remembered until a component comes or goes, so asking every frame costs no type search.
  template <typename T>
  T* GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (std::size_t i = 0; i < _foundCount; ++i) {
      if (_found[i].type == type) return static_cast<T*>(_found[i].component);
    }
    T* result = nullptr;
    for (auto& c : _components) {
      if (c->_destroyed) continue;
      if ((result = dynamic_cast<T*>(c.get()))) break;
    }
    Remember(type, result);
    return result;
  }
  template <typename T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : _components) {
      if (c->_destroyed) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : _children) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    GetComponents(out);
    for (auto& child : _children) child->GetComponentsInChildren(out, includeInactive);
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_parent) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  std::size_t ComponentCount() const { return _components.size(); }
  Component* ComponentAt(std::size_t i) const { return _components[i].get(); }

  /// Destroys the object and its subtree at the end of the frame (at once when outside any
  /// scene). Its components get `OnDisable` and `OnDestroy`; watches see it die.
  static void Destroy(GameObject& object);
  /// Removes one component at the end of the frame.
  static void Destroy(Component& component);
  bool DestroyPending() const { return _destroyPending; }

  LifeWatch Watch() const { return _lifetime.Watch(); }
  /// Runs once when the object dies; subscriptions use it to end with their object.
  void OnDestroyed(std::function<void()> hook) { _destroyHooks.push_back(std::move(hook)); }

  /// The description the object was built from, when it came from a scene or prefab file.
  const std::shared_ptr<const ObjectBlueprint>& Blueprint() const { return _blueprint; }
  void SetBlueprint(std::shared_ptr<const ObjectBlueprint> blueprint) { _blueprint = std::move(blueprint); }

 private:
  friend class Scene;
  friend class Component;

  void SetSceneRecursive(Scene* scene);
  /// What `GetComponent` found, absence included; forgotten whenever a component comes or goes.
  struct Found {
    const std::type_info* type;
    void* component;
  };
  static constexpr std::size_t kFoundKept = 6;
  void Remember(const std::type_info* type, void* component) const {
    _found[_foundNext] = {type, component};
    _foundNext = (_foundNext + 1) % kFoundKept;
    if (_foundCount < kFoundKept) ++_foundCount;
  }
  void ForgetFound() const { _foundCount = _foundNext = 0; }

  /// Brings components in line with the object's liveness after any change of activity,
  /// parent or scene.
  void RefreshLiveness();
  void BecomeLive();
  void BecomeDormant();
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  /// Runs `OnDisable`/`OnDestroy` through the subtree and ends every lifetime in it.
  void TearDown();
  void RunTearDown();
  std::unique_ptr<GameObject> DetachFromParent();

  std::string _name;
  std::string _tag = "Untagged";
  bool _activeSelf = true;
  bool _live = false;
  bool _destroyPending = false;
  bool _tornDown = false;
  Transform _transform;
  Scene* _scene = nullptr;
  GameObject* _parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  mutable std::array<Found, kFoundKept> _found{};
  mutable std::size_t _foundCount = 0;
  mutable std::size_t _foundNext = 0;
  std::vector<std::function<void()>> _destroyHooks;
  std::shared_ptr<const ObjectBlueprint> _blueprint;
  Lifetime _lifetime;
};

template <typename T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

}  // namespace bw
