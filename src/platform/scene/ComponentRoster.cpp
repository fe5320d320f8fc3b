/*
 * Adds and removes components without searching, because each component stores its roster and its
 * slot in the list.
 */
#include "platform/scene/ComponentRoster.h"

#include "platform/scene/Component.h"

namespace bw {

ComponentRoster::~ComponentRoster() {
  for (Component* c : _members) c->_roster = nullptr;
}

void ComponentRoster::Join(Component& component) {
  if (component._roster == this) return;
  // Leave uses the old slot, so it must run before the slot is overwritten.
  if (component._roster) component._roster->Leave(component);
  component._roster = this;
  component._rosterSlot = _members.size();
  _members.push_back(&component);
  ++_version;
  if (_joinHook) _joinHook(component);
}

void ComponentRoster::Leave(Component& component) {
  if (component._roster != this) return;
  std::size_t slot = component._rosterSlot;
  Component* last = _members.back();
  // Also right when the leaver is last: it overwrites itself, then is popped.
  _members[slot] = last;
  last->_rosterSlot = slot;
  _members.pop_back();
  component._roster = nullptr;
  ++_version;
}

}  // namespace bw
