#pragma once

#include "level-play/EDraggableType.h"
#include "pieces/DraggableItem.h"
#include "platform/di/Id.h"

namespace bw {

/// Hands out board pieces by kind, one pool per kind. One per level scene, bound by
/// `DraggableInstaller`. Each spawn takes the piece of that kind given back last.
class DraggableSpawner {
 public:
  using Factory = DraggableItem::Factory;

  void Inject(di::Id<"RectFactory", Factory> draggableRectFactory,
              di::Id<"RectMobileFactory", Factory> draggableRectMobileFactory,
              di::Id<"SpringFactory", Factory> draggableSpringFactory,
              di::Id<"BreakableFactory", Factory> draggableBreakableFactory,
              di::Id<"Launcher25Factory", Factory> draggableLauncher25Factory,
              di::Id<"Launcher45Factory", Factory> draggableLauncher45Factory,
              di::Id<"Launcher90Factory", Factory> draggableLauncher90Factory,
              di::Id<"MovingPlatformFactory", Factory> draggableMovingPlatformFactory,
              di::Id<"MovingRectFactory", Factory> draggableMovingRectFactory,
              di::Id<"GravityModifierFactory", Factory> draggableGravityModifierFactory);

  /// A piece of that kind, active and spawned. A value outside the enumeration gives a
  /// rectangle. Throws when the spawner was never injected.
  DraggableItem& SpawnDraggable(EDraggableType draggableType);

 private:
  Factory* _rectFactory = nullptr;
  Factory* _rectMobileFactory = nullptr;
  Factory* _springFactory = nullptr;
  Factory* _breakableFactory = nullptr;
  Factory* _launcher45Factory = nullptr;
  Factory* _launcher25Factory = nullptr;
  Factory* _launcher90Factory = nullptr;
  Factory* _movingPlatformFactory = nullptr;
  Factory* _movingRectFactory = nullptr;
  Factory* _gravityModifierFactory = nullptr;
};

}  // namespace bw
