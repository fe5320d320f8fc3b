/*
 * Checks a type's name and C++ type for duplicates before storing anything, then indexes the
 * stored entry by both. The lookups return null for an unknown key.
 */
#include "platform/scene/ComponentRegistry.h"

#include <stdexcept>

#include "platform/scene/TypeName.h"

namespace bw {

ComponentTypeInfo& ComponentRegistry::Add(ComponentTypeInfo info) {
  if (info.name.empty()) throw std::logic_error("a component type needs a name");
  if (_byName.count(info.name))
    throw std::logic_error("component name '" + info.name + "' is registered twice");
  if (_byType.count(info.type)) {
    throw std::logic_error("component type " + ReadableTypeName(info.type) + " is already registered as '" +
                           _byType.at(info.type)->name + "'");
  }
  // Each entry is allocated on its own, so the pointers in both maps and the reference handed to
  // Register stay valid when the vector grows.
  _types.push_back(std::make_unique<ComponentTypeInfo>(std::move(info)));
  ComponentTypeInfo& added = *_types.back();
  _byName.emplace(added.name, &added);
  _byType.emplace(added.type, &added);
  return added;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const {
  auto it = _byName.find(std::string(name));
  return it == _byName.end() ? nullptr : it->second;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) const {
  auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}

}  // namespace bw
