#pragma once

#include <type_traits>
#include <unordered_map>

#include "platform/scene/Component.h"

namespace bw {

/// The correspondence between a copied tree and its copy. A reference that points into the
/// copied tree is redirected to the copy; any other reference is kept as it is.
class CopyRemap {
 public:
  void Add(const GameObject& from, GameObject& to) { _objects[&from] = &to; }
  void Add(const Component& from, Component& to) { _components[&from] = &to; }

  GameObject* Map(GameObject* object) const {
    auto it = _objects.find(object);
    return it == _objects.end() ? object : it->second;
  }
  Transform* Map(Transform* transform) const {
    if (!transform) return nullptr;
    auto it = _objects.find(&transform->GetGameObject());
    return it == _objects.end() ? transform : &it->second->GetTransform();
  }
  template <typename T>
  requires std::is_base_of_v<Component, T> T* Map(T* component) const {
    auto it = _components.find(static_cast<const Component*>(component));
    // The copy was made by the same factory as the original, so it has the same type.
    return it == _components.end() ? component : static_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const GameObject*, GameObject*> _objects;
  std::unordered_map<const Component*, Component*> _components;
};

}  // namespace bw
