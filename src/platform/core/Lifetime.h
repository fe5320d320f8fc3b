#pragma once

#include <memory>

namespace bw {

class LifeWatch;

/// Owned by something that can die (a game object, a component). Watches taken from it see
/// the moment it ends, so tweens, routines and subscriptions never touch a dead target.
class Lifetime {
 public:
  Lifetime() : _alive(std::make_shared<bool>(true)) {}
  ~Lifetime() { End(); }
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  /// Ends the life early (deferred destruction marks an object dead before freeing it).
  void End() {
    if (_alive) *_alive = false;
  }
  bool Alive() const { return _alive && *_alive; }
  LifeWatch Watch() const;

 private:
  std::shared_ptr<bool> _alive;
};

/// A cheap copyable view of a Lifetime. A default-made watch watches nothing and is always
/// alive: a tween with no target object never dies of it.
class LifeWatch {
 public:
  LifeWatch() = default;
  bool Alive() const { return !_alive || *_alive; }
  bool Watches() const { return static_cast<bool>(_alive); }

 private:
  friend class Lifetime;
  explicit LifeWatch(std::shared_ptr<const bool> alive) : _alive(std::move(alive)) {}
  std::shared_ptr<const bool> _alive;
};

inline LifeWatch Lifetime::Watch() const { return LifeWatch(_alive); }

}  // namespace bw
