#include "elements/RegisterMotionElements.h"

#include "elements/Arrow.h"
#include "elements/ArrowSpawner.h"
#include "elements/ArrowSpawnerInstaller.h"
#include "elements/Portals.h"
#include "elements/Rotating.h"
#include "elements/RotatingCircle.h"
#include "elements/Rotator.h"
#include "elements/SpeedArc.h"
#include "level-play/GameManager.h"
#include "platform/di/InjectorTable.h"
#include "platform/scene/ComponentRegistry.h"

namespace bw {

// Injection names each parameter type at run time, so every one of them is included above.
void RegisterMotionElements(ComponentRegistry& registry, di::InjectorTable& injectors) {
  registry.Register<Portals>("Portals");
  registry.Register<SpeedArc>("SpeedArc");
  registry.Register<Rotating>("Rotating");
  registry.Register<RotatingCircle>("RotatingCircle");
  registry.Register<Rotator>("Rotator");
  registry.Register<Arrow>("Arrow");
  registry.Register<ArrowSpawner>("ArrowSpawner");
  registry.Register<ArrowSpawnerInstaller>("ArrowSpawnerInstaller");

  injectors.Register<SpeedArc>();
  injectors.Register<Rotator>();
  injectors.Register<Arrow>();
  injectors.Register<ArrowSpawner>();
}

}  // namespace bw
