#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/di/IMemoryPool.h"

namespace bw {
class GameObject;
class Scene;
}  // namespace bw

namespace bw::di {

class IPoolable;

/// The part of a pool that does not depend on the pooled type: copies of a template kept
/// inactive under a group object, handed out last in, first out.
class MemoryPoolBase : public IMemoryPool {
 public:
  /// Makes one copy of the template, detached from any scene.
  using TemplateCopier = std::function<std::unique_ptr<GameObject>()>;

  /// Makes nothing yet: the pool is filled by `Fill` (the context calls it when it is built).
  /// The scene must outlive the pool; the instances belong to the scene.
  MemoryPoolBase(Scene& scene, std::string groupName, std::size_t initialSize, TemplateCopier copier);
  ~MemoryPoolBase() override;
  MemoryPoolBase(const MemoryPoolBase&) = delete;
  MemoryPoolBase& operator=(const MemoryPoolBase&) = delete;

  /// Brings the pool up to its initial size, each copy inactive under the group object and
  /// injected by the scene's injector. Throws `DiError` when a copy cannot be made.
  void Fill();

  void Despawn(Component& item) override;
  const std::string& GroupName() const override { return _groupName; }
  std::size_t NumTotal() const override;
  std::size_t NumActive() const override;
  std::size_t NumInactive() const override { return _inactive.size(); }
  std::size_t InitialSize() const { return _initialSize; }
  /// The group object, made at the scene root on first need; null before.
  GameObject* Group() const;

 protected:
  /// Takes the instance returned last (making one copy when none is left), activates it and
  /// calls its `OnSpawned`.
  Component& SpawnItem();
  /// The pooled component of a fresh copy, or null when it has none.
  virtual Component* FindItem(GameObject& copy) const = 0;
  virtual std::string ItemTypeName() const = 0;

 private:
  struct Entry {
    GameObject* object;
    Component* item;
    IPoolable* hooks;
    LifeWatch watch;
    bool inPool;
  };

  GameObject& EnsureGroup();
  /// Makes one copy and leaves it in the pool.
  void Grow();
  Entry* FindEntry(const Component& item);
  std::string Describe(const Entry& entry) const;

  Scene& _scene;
  std::string _groupName;
  std::size_t _initialSize;
  TemplateCopier _copier;
  GameObject* _group = nullptr;
  LifeWatch _groupWatch;
  std::vector<Entry> _entries;
  // Indices into _entries, the top is the instance returned last.
  std::vector<std::size_t> _inactive;
};

}  // namespace bw::di
