/*
 * Turns a piece kind into a piece by picking the factory injected for that kind and letting it
 * create one. `Inject` fills ten factory pointers that `SpawnDraggable` then only reads, so
 * injection has to come first. The spawner keeps no record of what it hands out.
 */
#include "pieces/DraggableSpawner.h"

#include <stdexcept>

namespace bw {

void DraggableSpawner::Inject(di::Id<"RectFactory", Factory> draggableRectFactory,
                              di::Id<"RectMobileFactory", Factory> draggableRectMobileFactory,
                              di::Id<"SpringFactory", Factory> draggableSpringFactory,
                              di::Id<"BreakableFactory", Factory> draggableBreakableFactory,
                              di::Id<"Launcher25Factory", Factory> draggableLauncher25Factory,
                              di::Id<"Launcher45Factory", Factory> draggableLauncher45Factory,
                              di::Id<"Launcher90Factory", Factory> draggableLauncher90Factory,
                              di::Id<"MovingPlatformFactory", Factory> draggableMovingPlatformFactory,
                              di::Id<"MovingRectFactory", Factory> draggableMovingRectFactory,
                              di::Id<"GravityModifierFactory", Factory> draggableGravityModifierFactory) {
  // Every `Id` converts to the same `Factory*`, so a swapped assignment here would still compile
  // and only show as the wrong piece on the board.
  _rectFactory = draggableRectFactory;
  _rectMobileFactory = draggableRectMobileFactory;
  _springFactory = draggableSpringFactory;
  _breakableFactory = draggableBreakableFactory;
  _launcher25Factory = draggableLauncher25Factory;
  _launcher45Factory = draggableLauncher45Factory;
  _launcher90Factory = draggableLauncher90Factory;
  _movingPlatformFactory = draggableMovingPlatformFactory;
  _movingRectFactory = draggableMovingRectFactory;
  _gravityModifierFactory = draggableGravityModifierFactory;
}

DraggableItem& DraggableSpawner::SpawnDraggable(EDraggableType draggableType) {
  // The rectangle is the starting choice, so it needs no case below. A kind added to the
  // enumeration without a case would come out as a rectangle too.
  Factory* factory = _rectFactory;
  switch (draggableType) {
    case EDraggableType::Spring:
      factory = _springFactory;
      break;
    case EDraggableType::Breakable:
      factory = _breakableFactory;
      break;
    case EDraggableType::Launcher25:
      factory = _launcher25Factory;
      break;
    case EDraggableType::Launcher45:
      factory = _launcher45Factory;
      break;
    case EDraggableType::Launcher90:
      factory = _launcher90Factory;
      break;
    case EDraggableType::MobileRect:
      factory = _rectMobileFactory;
      break;
    case EDraggableType::MovingPlatform:
      factory = _movingPlatformFactory;
      break;
    case EDraggableType::MovingRect:
      factory = _movingRectFactory;
      break;
    case EDraggableType::GravityModifier:
      factory = _gravityModifierFactory;
      break;
    default:
      break;
  }
  // Before injection all the pointers are null from their initialisers, so a spawn of whichever
  // kind stops here instead of calling through null.
  if (!factory) throw std::logic_error("DraggableSpawner: spawn before the piece factories were injected");
  // The caller gets a reference, not ownership: the piece goes back through its own `Dispose`.
  return factory->Create();
}

}  // namespace bw
