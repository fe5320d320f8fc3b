#pragma once

#include <memory>
#include <string>

#include "platform/di/MemoryPoolBase.h"

namespace bw {

class GameObject;
namespace di {
class Context;
}

/// The template a pool copies: a prefab file, loaded once when the installer runs and kept
/// for the life of the scene. The container must hold the game's SceneLoader and
/// ComponentRegistry (the app binds both game-wide).
class PrefabTemplate {
 public:
  PrefabTemplate() = default;
  ~PrefabTemplate();
  PrefabTemplate(PrefabTemplate&&) noexcept;
  PrefabTemplate& operator=(PrefabTemplate&&) noexcept;

  /// Loads `prefabs/<name>.json`. Throws, naming the prefab and who asked, when it cannot.
  static PrefabTemplate Load(const di::Context& context, const std::string& prefabName,
                             const std::string& user);

  /// A function that makes one detached copy of the template per call.
  di::MemoryPoolBase::TemplateCopier Copier() const;
  const GameObject* Template() const { return _template.get(); }

 private:
  std::shared_ptr<GameObject> _template;
  const class ComponentRegistry* _registry = nullptr;
};

}  // namespace bw
