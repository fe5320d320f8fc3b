#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace bw {

class Component;

/// The enabled components of one kind in an engine (every renderer, every camera, ...), kept so
/// that the systems drawing them never search the scenes in a frame. A component enters when it
/// is enabled and leaves when it is disabled or destroyed; the engine does both (see
/// `Component::RosterOf`). The order of the list is not meaningful: a leaving component's place
/// is taken by the last one.
class ComponentRoster {
 public:
  ComponentRoster() { _members.reserve(64); }
  ComponentRoster(const ComponentRoster&) = delete;
  ComponentRoster& operator=(const ComponentRoster&) = delete;
  ~ComponentRoster();

  void Join(Component& component);
  void Leave(Component& component);

  std::size_t Size() const { return _members.size(); }
  Component* At(std::size_t i) const { return _members[i]; }
  /// Changes with every entry and departure: a system that keeps an order of its own re-sorts
  /// when it differs from the one it last saw.
  std::uint64_t Version() const { return _version; }

  /// Runs for every component that enters, before its `OnEnable`. Must not change the scene.
  void SetJoinHook(std::function<void(Component&)> hook) { _joinHook = std::move(hook); }

 private:
  std::vector<Component*> _members;
  std::uint64_t _version = 0;
  std::function<void(Component&)> _joinHook;
};

}  // namespace bw
