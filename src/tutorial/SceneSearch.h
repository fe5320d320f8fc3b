#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace bw {

/// The first component of type T anywhere in the scene, inactive objects included, or null.
template <typename T>
T* FindInScene(const Scene* scene) {
  if (!scene) return nullptr;
  for (std::size_t i = 0; i < scene->RootCount(); ++i) {
    if (T* found = scene->Root(i)->GetComponentInChildren<T>(true)) return found;
  }
  return nullptr;
}

}  // namespace bw
