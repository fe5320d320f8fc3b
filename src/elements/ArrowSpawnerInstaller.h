#pragma once

#include <string>

#include "level-play/PrefabTemplate.h"
#include "platform/di/IInstaller.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

/// Provides the arrow pool of a level with arrow spawners: ten arrows made from the arrow
/// prefab, kept under "ArrowPool", handed out by `Arrow::Factory`, growing by one when all are
/// out.
class ArrowSpawnerInstaller : public Component, public di::IInstaller {
 public:
  static constexpr int kInitialSize = 10;
  static constexpr const char* kGroupName = "ArrowPool";

  /// The prefab of the arrow.
  std::string arrow = "Elements/Arrow";

  void InstallBindings(di::Context& context) override;

  static void Describe(ComponentType<ArrowSpawnerInstaller>& type) {
    type.Field("arrow", &ArrowSpawnerInstaller::arrow);
  }

 private:
  PrefabTemplate _template;
};

}  // namespace bw
