#pragma once

#include <cstddef>
#include <string>

namespace bw {
class Component;
}

namespace bw::di {

/// The face of a pool that its instances see: what `OnSpawned` receives, kept so that the
/// instance can return itself. Everything runs on the main thread.
class IMemoryPool {
 public:
  virtual ~IMemoryPool() = default;

  /// Puts a spawned instance back: its `OnDespawned` runs, its object goes inactive and back
  /// under the group object. An instance that is already back, or that the pool did not make,
  /// is refused with an error line and nothing changes.
  virtual void Despawn(Component& item) = 0;

  virtual const std::string& GroupName() const = 0;
  /// Every instance made and still alive, spawned or not.
  virtual std::size_t NumTotal() const = 0;
  virtual std::size_t NumActive() const = 0;
  virtual std::size_t NumInactive() const = 0;
};

}  // namespace bw::di
