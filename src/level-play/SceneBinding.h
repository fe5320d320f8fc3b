#pragma once

#include <string>

#include "platform/di/IInstaller.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

/// Binds the other components of its own object, each to its own type (and to the interfaces
/// its registration names with `BindsAs`), as single instances of
/// the scene: the level controller, the ball system, the effect service and the like stand in
/// the scene and are found by who needs them this way. With `id` set they are bound under that
/// identifier only (the "OverlapPanel" rectangle).
class SceneBinding : public Component, public di::IInstaller {
 public:
  std::string id;

  void InstallBindings(di::Context& context) override;

  static void Describe(ComponentType<SceneBinding>& type) { type.Field("id", &SceneBinding::id); }
};

}  // namespace bw
