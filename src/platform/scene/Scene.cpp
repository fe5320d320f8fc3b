/*
 * Runs a scene: it owns the root objects, keeps a list of enabled components for each update pass,
 * and delays destruction until `FlushDestroyed`. `StartScene` injects the tree and then wakes it;
 * from then on objects register and unregister their components as their liveness changes.
 * `RunStarts` has to come before a component can take part in a pass, since `RunPass` skips those
 * not started. Lists are walked by index and emptied slots stay null until `CompactLive`, so
 * callbacks can enable and disable components mid-pass.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

namespace bw {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {
  for (auto& list : _passes) list.reserve(256);
  _pendingStart.reserve(64);
}

Scene::~Scene() { Unload(); }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  if (parent) return parent->CreateChild(std::move(name));
  return Adopt(std::make_unique<GameObject>(std::move(name)));
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object, GameObject* parent) {
  if (parent) return parent->AdoptChild(std::move(object));
  GameObject& ref = *object;
  object->_parent = nullptr;
  _roots.push_back(std::move(object));
  ref.SetSceneRecursive(this);
  HierarchyChanged();
  ref._transform.MarkWorldChanged();
  if (_started) InjectTree(ref);
  ref.RefreshLiveness();
  return ref;
}

// Unlike `GameObject::Find`, this tries the next root of the same name when the rest of the path
// is not found under the first.
GameObject* Scene::Find(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& root : _roots) {
    if (root->Name() != first || root->_tornDown) continue;
    if (slash == std::string_view::npos) return root.get();
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

namespace {
// Searches depth-first, an object before its children, so the first active match in tree order
// wins.
GameObject* FindTagIn(GameObject& o, std::string_view tag) {
  if (o.CompareTag(tag) && o.ActiveInHierarchy()) return &o;
  for (std::size_t i = 0; i < o.ChildCount(); ++i) {
    if (GameObject* found = FindTagIn(*o.Child(i), tag)) return found;
  }
  return nullptr;
}
}  // namespace

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& root : _roots) {
    if (GameObject* found = FindTagIn(*root, tag)) return found;
  }
  return nullptr;
}

void Scene::InjectTree(GameObject& root) {
  if (!_injector) return;
  for (std::size_t i = 0; i < root._components.size(); ++i) {
    Component& c = *root._components[i];
    if (c._injected || c._destroyed) continue;
    c._injected = true;
    _injector->InjectComponent(c);
  }
  for (std::size_t i = 0; i < root._children.size(); ++i) InjectTree(*root._children[i]);
}

void Scene::StartScene() {
  if (_started) return;
  // Runs while `_started` is still false, so the tree is injected before its objects can wake and
  // run `Awake`.
  for (std::size_t i = 0; i < _roots.size(); ++i) InjectTree(*_roots[i]);
  _started = true;
  // A root may leave while it wakes (a singleton moving to the lasting scene); walk a copy so
  // that the roots after it are not skipped.
  std::vector<GameObject*> roots;
  roots.reserve(_roots.size());
  for (auto& root : _roots) roots.push_back(root.get());
  for (GameObject* root : roots) {
    if (root->_scene == this) root->RefreshLiveness();
  }
}

void Scene::RegisterLive(Component& c) {
  for (std::size_t p = 0; p < _passes.size(); ++p) {
    if (c._passless[p]) continue;
    // Remembers the place in each list so that `UnregisterLive` needs no search there.
    c._passSlot[p] = _passes[p].size();
    _passes[p].push_back(&c);
  }
  if (!c._started) _pendingStart.push_back(&c);
}

void Scene::UnregisterLive(Component& c) {
  for (std::size_t p = 0; p < _passes.size(); ++p) {
    // The slot may be stale or never assigned, as for a passless component, so it counts only if
    // it still holds this one. It is nulled, not erased, because a pass may be walking the list.
    if (c._passSlot[p] < _passes[p].size() && _passes[p][c._passSlot[p]] == &c) {
      _passes[p][c._passSlot[p]] = nullptr;
      _passHoles[p] = true;
    }
  }
  // A component disabled before its first update keeps waiting for its start.
  auto it = std::find(_pendingStart.begin(), _pendingStart.end(), &c);
  if (it != _pendingStart.end()) *it = nullptr;
}

// Closes the gaps and keeps the order: [A, null, B] becomes [A, B] and B's slot goes from 2 to 1.
// Moving entries during a walk by index would make that walk skip some.
void Scene::CompactLive() {
  for (std::size_t p = 0; p < _passes.size(); ++p) {
    if (!_passHoles[p]) continue;
    std::vector<Component*>& list = _passes[p];
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!list[i]) continue;
      list[i]->_passSlot[p] = kept;
      list[kept++] = list[i];
    }
    list.resize(kept);
    _passHoles[p] = false;
  }
}

template <typename Call>
void Scene::RunPass(std::size_t pass, Call call) {
  // By index: a call may enable components, which join the end of the list.
  std::size_t n = _passes[pass].size();
  // The length is fixed at the start: if the second of 3 components enables a fourth, that one
  // waits for the next run.
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = _passes[pass][i];
    if (!c || !c->_isEnabled || !c->_started) continue;
    call(*c);
    // The call may have emptied this slot, so the slot is checked before `c` is touched again. A
    // component marked passless during the call leaves this pass's list.
    if (_passes[pass][i] == c && c->_passless[pass]) {
      _passes[pass][i] = nullptr;
      _passHoles[pass] = true;
    }
  }
  CompactLive();
}

void Scene::RunStarts() {
  // Starts may enable more components; those start in the same pass.
  for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
    Component* c = _pendingStart[i];
    if (!c || c->_started || !c->_isEnabled) continue;
    c->_started = true;
    c->Start();
  }
  _pendingStart.clear();
}

void Scene::RunFixedUpdate() {
  RunPass(Component::kFixedPass, [](Component& c) { c.FixedUpdate(); });
}

void Scene::RunSystemsFixedStep(float dt) {
  for (auto& entry : _systems) entry.second->FixedStep(dt);
}

void Scene::RunUpdate() {
  RunPass(Component::kUpdatePass, [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
  RunPass(Component::kLatePass, [](Component& c) { c.LateUpdate(); });
}

void Scene::RunSystemsLateFrame() {
  for (auto& entry : _systems) entry.second->LateFrame();
}

// Only the address is queued; the object keeps its state and callbacks until the flush.
void Scene::QueueDestroy(GameObject& o) { _destroyQueue.push_back(&o); }
void Scene::QueueDestroy(Component& c) { _componentDestroyQueue.push_back(&c); }

void Scene::FlushDestroyed() {
  // Destroy callbacks may destroy more; keep going until the queues are empty.
  while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
    std::vector<Component*> components;
    // Swapping empties the queue, so requests made by the callbacks below collect for the next
    // round.
    components.swap(_componentDestroyQueue);
    for (Component* c : components) {
      if (c->_destroyed) continue;
      GameObject& o = *c->_gameObject;
      if (o._tornDown || o._destroyPending) continue;  // goes with its object
      o.DisableComponent(*c);
      c->StopAllRoutines();
      c->_destroyed = true;
      o.ForgetFound();
      if (c->_awoken) c->OnDestroy();
      c->_lifetime.End();
      auto it =
          std::find_if(o._components.begin(), o._components.end(), [c](auto& p) { return p.get() == c; });
      if (it != o._components.end()) o._components.erase(it);
      o.ForgetFound();
    }

    std::vector<GameObject*> objects;
    objects.swap(_destroyQueue);
    // An object whose ancestor is also going dies with it; take only the topmost ones.
    std::vector<GameObject*> tops;
    for (GameObject* o : objects) {
      bool covered = false;
      // With a parent and its child both queued, the child finds its parent pending and is left
      // out; the parent's release already frees it, so detaching it as well would touch freed
      // memory.
      for (GameObject* p = o->_parent; p; p = p->_parent) {
        if (p->_destroyPending || p->_tornDown) {
          covered = true;
          break;
        }
      }
      if (!covered && !o->_tornDown) tops.push_back(o);
    }
    // These teardowns finish before the first tree is freed, so callbacks in one can still reach
    // objects of another.
    for (GameObject* o : tops) o->TearDown();
    for (GameObject* o : tops) o->DetachFromParent();  // frees the subtree
  }
  CompactLive();
}

namespace {
void CollectEnabled(GameObject& o, std::vector<Component*>& out) {
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    if (o.ComponentAt(i)->IsActiveAndEnabled()) out.push_back(o.ComponentAt(i));
  }
  for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectEnabled(*o.Child(i), out);
}
}  // namespace

void Scene::TransferRoot(GameObject& root, Scene& target) {
  if (root._parent || &target == this) return;
  auto it = std::find_if(_roots.begin(), _roots.end(), [&root](auto& p) { return p.get() == &root; });
  if (it == _roots.end()) return;
  std::vector<Component*> enabled;
  CollectEnabled(root, enabled);
  // Components change lists here without `OnDisable` or `OnEnable`. This must come before
  // `RegisterLive` on the target, which overwrites the slots this scene needs to find them.
  for (Component* c : enabled) UnregisterLive(*c);
  std::unique_ptr<GameObject> moved = std::move(*it);
  _roots.erase(it);
  target._roots.push_back(std::move(moved));
  root.SetSceneRecursive(&target);
  HierarchyChanged();
  target.HierarchyChanged();
  for (Component* c : enabled) target.RegisterLive(*c);
  // Liveness follows the new scene (a lasting scene is always started).
  if (root._live != (target._started && root._activeSelf)) root.RefreshLiveness();
}

namespace {
// The place of `o` among its siblings (or among the roots of its scene).
std::size_t SiblingIndex(const GameObject& o, const std::vector<std::unique_ptr<GameObject>>& roots) {
  if (const GameObject* parent = o.Parent()) {
    for (std::size_t i = 0; i < parent->ChildCount(); ++i)
      if (parent->Child(i) == &o) return i;
    return 0;
  }
  for (std::size_t i = 0; i < roots.size(); ++i)
    if (roots[i].get() == &o) return i;
  return 0;
}

std::size_t Depth(const GameObject& o) {
  std::size_t depth = 0;
  for (const GameObject* p = o.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}
}  // namespace

// Orders two objects of a scene as a depth-first walk meets them. The deeper one climbs to the
// other's depth, then both climb until they share a parent, and sibling positions decide. With
// depths 3 and 1, `x` climbs two steps first; if it lands on `b`, then `a` lies under `b` and is
// not less.
bool Scene::TreeOrderLess(const GameObject& a, const GameObject& b) {
  if (&a == &b) return false;
  const GameObject* x = &a;
  const GameObject* y = &b;
  std::size_t dx = Depth(a);
  std::size_t dy = Depth(b);
  // An ancestor comes before everything under it.
  while (dx > dy) {
    x = x->Parent();
    --dx;
    if (x == y) return false;
  }
  while (dy > dx) {
    y = y->Parent();
    --dy;
    if (y == x) return true;
  }
  while (x->Parent() != y->Parent()) {
    x = x->Parent();
    y = y->Parent();
  }
  static const std::vector<std::unique_ptr<GameObject>> kNoRoots;
  const auto& roots = x->GetScene() ? x->GetScene()->_roots : kNoRoots;
  return SiblingIndex(*x, roots) < SiblingIndex(*y, roots);
}

void Scene::Unload() {
  if (_unloading) return;
  // Set first: from here `Destroy` acts at once instead of queueing, and `RefreshLiveness` does
  // not wake objects created by dying components.
  _unloading = true;
  // By index: a dying component may still create objects at the root.
  for (std::size_t i = 0; i < _roots.size(); ++i) _roots[i]->TearDown();
  _roots.clear();
  for (auto& list : _passes) list.clear();
  _pendingStart.clear();
  _destroyQueue.clear();
  _componentDestroyQueue.clear();
  // Released after the objects, so the systems still exist during teardown callbacks and object
  // destructors.
  _systems.clear();
}

}  // namespace bw
