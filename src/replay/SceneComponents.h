#pragma once

#include <cstddef>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace bw {

/// Visits every component of type `T` in the scene, inactive objects included, in scene order.
template <typename T, typename F>
void ForEachSceneComponent(GameObject& object, F&& visit) {
  if (T* c = object.GetComponent<T>()) visit(*c);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) ForEachSceneComponent<T>(*object.Child(i), visit);
}

template <typename T, typename F>
void ForEachSceneComponent(Scene& scene, F&& visit) {
  for (std::size_t i = 0; i < scene.RootCount(); ++i) ForEachSceneComponent<T>(*scene.Root(i), visit);
}

/// The first component of type `T` in scene order, or null.
template <typename T>
T* FirstComponent(Scene& scene) {
  T* found = nullptr;
  ForEachSceneComponent<T>(scene, [&](T& c) {
    if (!found) found = &c;
  });
  return found;
}

}  // namespace bw
