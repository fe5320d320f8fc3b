#pragma once

#include <array>
#include <memory>
#include <string>

#include "level-play/PrefabTemplate.h"
#include "platform/di/IInstaller.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class DraggableSpawner;

/// Provides the pieces of a level: the spawner, and one pool per kind under its factory
/// identifier ("RectFactory" … "GravityModifierFactory"), two pieces each (one gravity
/// modifier) made from the kind's prefab, all kept under "DraggableItemPool". Every prefab
/// must carry a `DraggableItem` on its root; a missing or broken one stops the level's load
/// with the prefab's name in the message.
class DraggableInstaller : public Component, public di::IInstaller {
 public:
  static constexpr const char* kGroupName = "DraggableItemPool";

  // The prefab of each kind, set in the level shell.
  std::string rect = "Pieces/Rect";
  std::string rectMobile = "Pieces/MobileRect";
  std::string spring = "Pieces/Spring";
  std::string breakable = "Pieces/Breakable";
  std::string launcher25 = "Pieces/Launcher25";
  std::string launcher45 = "Pieces/Launcher45";
  std::string launcher90 = "Pieces/Launcher90";
  std::string movingPlatform = "Pieces/MovingPlatform";
  std::string movingRect = "Pieces/MovingRect";
  std::string gravityModifier = "Pieces/GravityModifier";

  void InstallBindings(di::Context& context) override;

  static void Describe(ComponentType<DraggableInstaller>& type);

 private:
  std::array<PrefabTemplate, 10> _templates;
};

}  // namespace bw
