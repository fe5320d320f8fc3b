#include "platform/di/MemoryPoolBase.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/di/DiError.h"
#include "platform/di/IPoolable.h"
#include "platform/scene/Scene.h"

namespace bw::di {

MemoryPoolBase::MemoryPoolBase(Scene& scene, std::string groupName, std::size_t initialSize,
                               TemplateCopier copier)
    : _scene(scene), _groupName(std::move(groupName)), _initialSize(initialSize), _copier(std::move(copier)) {
  _entries.reserve(initialSize);
  _inactive.reserve(initialSize);
}

// The instances are the scene's objects; they go with it.
MemoryPoolBase::~MemoryPoolBase() = default;

void MemoryPoolBase::Fill() {
  while (NumTotal() < _initialSize) Grow();
}

std::size_t MemoryPoolBase::NumTotal() const {
  std::size_t alive = 0;
  for (const Entry& e : _entries) alive += e.watch.Alive() ? 1 : 0;
  return alive;
}

std::size_t MemoryPoolBase::NumActive() const {
  std::size_t active = 0;
  for (const Entry& e : _entries) active += e.watch.Alive() && !e.inPool ? 1 : 0;
  return active;
}

GameObject* MemoryPoolBase::Group() const { return _groupWatch.Alive() ? _group : nullptr; }

GameObject& MemoryPoolBase::EnsureGroup() {
  if (_group && _groupWatch.Alive()) return *_group;
  // Another pool of the scene may have made it already ("DraggableItemPool" is shared).
  GameObject* group = _scene.Find(_groupName);
  if (!group || group->Parent()) group = &_scene.CreateObject(_groupName);
  _group = group;
  _groupWatch = group->Watch();
  return *group;
}

void MemoryPoolBase::Grow() {
  GameObject& group = EnsureGroup();
  std::unique_ptr<GameObject> copy = _copier ? _copier() : nullptr;
  if (!copy) throw DiError(_groupName + ": the template copy for " + ItemTypeName() + " came back empty");
  Component* item = FindItem(*copy);
  if (!item) {
    throw DiError(_groupName + ": the template copy \"" + copy->Name() + "\" has no " + ItemTypeName() +
                  " component");
  }
  // Inactive before it joins the scene, so that nothing wakes before its first spawn.
  copy->SetActive(false);
  GameObject& placed = group.AdoptChild(std::move(copy));
  _scene.InjectTree(placed);
  _entries.push_back(Entry{&placed, item, dynamic_cast<IPoolable*>(item), placed.Watch(), true});
  _inactive.push_back(_entries.size() - 1);
}

Component& MemoryPoolBase::SpawnItem() {
  // Instances destroyed behind the pool's back (by their scene, by game code) are skipped.
  while (!_inactive.empty() && !_entries[_inactive.back()].watch.Alive()) _inactive.pop_back();
  if (_inactive.empty()) Grow();
  Entry& entry = _entries[_inactive.back()];
  _inactive.pop_back();
  entry.inPool = false;
  GameObject* object = entry.object;
  IPoolable* hooks = entry.hooks;
  Component* item = entry.item;
  object->SetActive(true);
  // The entry may move if the hook spawns more; keep to the copies taken above.
  if (hooks) hooks->OnSpawned(*this);
  return *item;
}

MemoryPoolBase::Entry* MemoryPoolBase::FindEntry(const Component& item) {
  for (Entry& e : _entries) {
    if (e.item == &item && e.watch.Alive()) return &e;
  }
  return nullptr;
}

std::string MemoryPoolBase::Describe(const Entry& entry) const {
  return ItemTypeName() + " (" + entry.object->Path() + ")";
}

void MemoryPoolBase::Despawn(Component& item) {
  Entry* entry = FindEntry(item);
  if (!entry) {
    Log::Error(_groupName + ": refused to take back a " + ItemTypeName() + " that this pool did not make");
    return;
  }
  if (entry->inPool) {
    Log::Error(_groupName + ": " + Describe(*entry) + " was despawned while already in the pool; ignored");
    return;
  }
  // In the pool from here on, so that a despawn from inside the hook is refused.
  entry->inPool = true;
  std::size_t index = static_cast<std::size_t>(entry - _entries.data());
  GameObject* object = entry->object;
  IPoolable* hooks = entry->hooks;
  LifeWatch watch = entry->watch;
  if (hooks) hooks->OnDespawned();
  if (!watch.Alive()) return;
  object->SetActive(false);
  GameObject& group = EnsureGroup();
  if (object->Parent() != &group) object->SetParent(&group, false);
  _inactive.push_back(index);
}

}  // namespace bw::di
