/*
 * Keeps a tree of objects that own their children and components, and drives component callbacks
 * from one derived flag, `_live`. Changes of activity, parent or scene end in `RefreshLiveness`,
 * which recomputes the flag and, when it flips, enables or disables components and passes the
 * change down the tree. A component being enabled goes through injection, `Awake`, registration
 * with the scene and then `OnEnable`. Removal has two steps: `TearDown` marks a subtree and sends
 * the closing callbacks, and dropping the pointer from `DetachFromParent` frees the memory.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/core/MathUtil.h"
#include "platform/scene/ComponentRoster.h"
#include "platform/scene/Scene.h"

namespace bw {

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() {
  // Children go first so that nothing below outlives its parent's transform.
  _children.clear();
  ForgetFound();
  _components.clear();
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
  return std::make_unique<GameObject>(std::move(name));
}

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->_parent) {
    if (!o->_activeSelf) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshLiveness();
}

// Walks one name per step: "Barrel/Center" picks the child Barrel, then Center under it. The first
// matching child is taken without backtracking, so a second Barrel is not tried when the first has
// no Center. An empty path yields this object, and inactive children still match.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& child : node->_children) {
      if (child->_name == part && !child->_tornDown) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
  std::string path = _name;
  for (const GameObject* p = _parent; p; p = p->_parent) path = p->_name + "/" + path;
  return path;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c._gameObject = this;
  _components.push_back(std::move(component));
  ForgetFound();
  // Before the scene starts, injection is left to `StartScene`, which covers the whole tree at
  // once. The flag is set before the call so that a nested enable does not inject twice.
  if (_scene && _scene->Started() && _scene->Injector() && !c._injected) {
    c._injected = true;
    _scene->Injector()->InjectComponent(c);
  }
  if (_live) EnableComponent(c);
}

GameObject& GameObject::CreateChild(std::string name) {
  auto child = std::make_unique<GameObject>(std::move(name));
  return AdoptChild(std::move(child));
}

GameObject& GameObject::AdoptChild(std::unique_ptr<GameObject> child, bool worldPositionStays) {
  GameObject& ref = *child;
  // The world pose has to be read before `_parent` is set; afterwards the same local pose may give
  // a different world one.
  Vec2 worldPos = ref._transform.Position();
  float worldRot = ref._transform.Rotation();
  child->_parent = this;
  _children.push_back(std::move(child));
  ref.SetSceneRecursive(_scene);
  if (_scene) _scene->HierarchyChanged();
  if (worldPositionStays) {
    ref._transform.SetPosition(worldPos);
    ref._transform.SetRotation(worldRot);
  }
  ref._transform.MarkWorldChanged();
  if (_scene && _scene->Started()) _scene->InjectTree(ref);
  ref.RefreshLiveness();
  return ref;
}

// Hands ownership to the caller: dropping the result frees the subtree. `_scene` is left set, and
// null comes back when neither a parent nor a scene's root list holds the object.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (_parent) {
    list = &_parent->_children;
  } else if (_scene) {
    list = &_scene->_roots;
  }
  if (!list) return nullptr;
  auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
  if (it == list->end()) return nullptr;
  std::unique_ptr<GameObject> self = std::move(*it);
  list->erase(it);
  _parent = nullptr;
  return self;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  for (GameObject* p = parent; p; p = p->_parent) {
    if (p == this) return;  // never under itself
  }
  Vec2 worldPos = _transform.Position();
  float worldRot = _transform.Rotation();
  Vec2 worldScale = _transform.LossyScale();
  Scene* scene = _scene;
  std::unique_ptr<GameObject> self = DetachFromParent();
  if (!self) return;  // a detached root belongs to whoever holds it
  if (parent) {
    _parent = parent;
    parent->_children.push_back(std::move(self));
    SetSceneRecursive(parent->_scene);
  } else {
    scene->_roots.push_back(std::move(self));
  }
  if (scene) scene->HierarchyChanged();
  if (_scene && _scene != scene) _scene->HierarchyChanged();
  if (worldPositionStays) {
    _transform.SetPosition(worldPos);
    _transform.SetRotation(worldRot);
    if (parent) {
      Vec2 ps = parent->_transform.LossyScale();
      // Undoes the new parent's scale per axis: world scale 2 under a parent scale of 4 gives
      // local 0.5. A zero parent axis cannot be divided out, so the world value is used as it is.
      _transform.SetLocalScale(
          {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y});
    } else {
      _transform.SetLocalScale(worldScale);
    }
  }
  _transform.MarkWorldChanged();
  RefreshLiveness();
}

void GameObject::SetSceneRecursive(Scene* scene) {
  _scene = scene;
  for (auto& child : _children) child->SetSceneRecursive(scene);
}

void GameObject::RefreshLiveness() {
  bool should = _scene && _scene->_started && !_scene->_unloading && !_tornDown && _activeSelf &&
                (!_parent || _parent->_live);
  if (should == _live) return;
  // `_live` changes before the callbacks run, so a callback that flips activity back re-enters
  // here, and the outer loops see the changed flag and stop.
  _live = should;
  if (should) {
    BecomeLive();
  } else {
    BecomeDormant();
  }
}

void GameObject::BecomeLive() {
  // The count is fixed because a component attached by a callback is enabled by `AttachComponent`
  // itself, `_live` being true already.
  std::size_t count = _components.size();
  for (std::size_t i = 0; i < count && _live; ++i) EnableComponent(*_components[i]);
  for (std::size_t i = 0; i < _children.size() && _live; ++i) _children[i]->RefreshLiveness();
}

void GameObject::BecomeDormant() {
  for (std::size_t i = 0; i < _components.size() && !_live; ++i) {
    Component& c = *_components[i];
    DisableComponent(c);
    // Routines belong to live objects only.
    c.StopAllRoutines();
  }
  for (std::size_t i = 0; i < _children.size() && !_live; ++i) _children[i]->RefreshLiveness();
}

void GameObject::EnableComponent(Component& c) {
  if (c._destroyed) return;
  if (!c._injected && _scene && _scene->_injector) {
    c._injected = true;
    _scene->_injector->InjectComponent(c);
  }
  if (!c._awoken) {
    c._awoken = true;
    c.Awake();
    // `Awake` may have deactivated the object; then `OnEnable` must not follow.
    if (!_live) return;
  }
  if (c._enabled && !c._isEnabled) {
    c._isEnabled = true;
    _scene->RegisterLive(c);
    if (Engine* engine = _scene->GetEngine()) {
      if (ComponentRoster* roster = c.RosterOf(*engine)) roster->Join(c);
    }
    c.OnEnable();
  }
}

void GameObject::DisableComponent(Component& c) {
  if (!c._isEnabled) return;
  c._isEnabled = false;
  if (_scene) _scene->UnregisterLive(c);
  if (c._roster) c._roster->Leave(c);
  c.OnDisable();
}

void GameObject::TearDown() {
  if (_tornDown) return;
  // Mark the whole subtree first: anything a callback below asks of a dying object is ignored.
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->_tornDown = true;
    for (auto& child : o->_children) stack.push_back(child.get());
  }
  RunTearDown();
}

void GameObject::RunTearDown() {
  if (_live) {
    _live = false;
    // Goes down the tree through `RefreshLiveness`, so the subtree's `OnDisable` calls precede its
    // first `OnDestroy`. Children then finish before this object's own components.
    BecomeDormant();
  }
  for (auto& child : _children) child->RunTearDown();
  for (auto& c : _components) {
    if (c->_destroyed) continue;
    c->_destroyed = true;
    ForgetFound();
    c->StopAllRoutines();
    if (c->_awoken) c->OnDestroy();
    c->_lifetime.End();
  }
  _lifetime.End();
  // Moved out so that a hook which registers another one does not change the list being walked.
  auto hooks = std::move(_destroyHooks);
  _destroyHooks.clear();
  for (auto& hook : hooks) hook();
}

void GameObject::Destroy(GameObject& object) {
  if (object._tornDown || object._destroyPending) return;
  if (object._scene && !object._scene->_unloading) {
    object._destroyPending = true;
    object._scene->QueueDestroy(object);
    return;
  }
  // Outside a scene, or while it unloads, the destroy queue is not used, so the teardown happens
  // here. An object without a parent stays in memory with its holder.
  object.TearDown();
  if (object._parent) object.DetachFromParent();  // frees it
}

void GameObject::Destroy(Component& component) {
  if (component._destroyed) return;
  GameObject& o = *component._gameObject;
  if (o._scene && !o._scene->_unloading) {
    o._scene->QueueDestroy(component);
    return;
  }
  o.DisableComponent(component);
  component._destroyed = true;
  o.ForgetFound();
  if (component._awoken) component.OnDestroy();
  component._lifetime.End();
}

}  // namespace bw
