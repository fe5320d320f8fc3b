#pragma once

namespace bw::di {

class IMemoryPool;

/// The spawn and despawn hooks of a pooled component. `OnSpawned` runs after the object has
/// been made active (so it may subscribe and start routines); `OnDespawned` runs while it is
/// still active, before the pool deactivates it: undo there what the spawn set up.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual void OnSpawned(IMemoryPool& pool) = 0;
  virtual void OnDespawned() = 0;
};

}  // namespace bw::di
