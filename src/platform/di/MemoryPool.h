#pragma once

#include <string>
#include <type_traits>

#include "platform/di/MemoryPoolBase.h"
#include "platform/di/TypeName.h"
#include "platform/scene/Component.h"

namespace bw::di {

/// A last-in-first-out pool of copies of a template object, handing out their `T`
/// component. Copies are made inactive under the group object named at construction (made at
/// the scene root when missing), injected as they are made, and never destroyed by the pool;
/// when none is left, one more copy is made, with no upper bound. Main thread only.
/// A `T` that implements `IPoolable` hears its spawns and despawns.
template <typename T>
class MemoryPool : public MemoryPoolBase {
  static_assert(std::is_base_of_v<Component, T>, "a pool hands out components");

 public:
  using MemoryPoolBase::MemoryPoolBase;

  /// Takes the instance returned last, activates its object, calls its `OnSpawned`.
  T& Spawn() { return static_cast<T&>(SpawnItem()); }

 protected:
  Component* FindItem(GameObject& copy) const override {
    if (T* item = copy.GetComponent<T>()) return item;
    return copy.GetComponentInChildren<T>(true);
  }
  std::string ItemTypeName() const override { return TypeName(typeid(T)); }
};

}  // namespace bw::di
