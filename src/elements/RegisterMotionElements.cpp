/*
 * Enters the motion elements in the component catalogue by name, for the caller's registry and
 * injector table. The catalogue object itself is local to the call.
 */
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
#include "platform/di/ComponentCatalog.h"
#include "platform/di/InjectorTable.h"
#include "platform/scene/ComponentRegistry.h"

namespace bw {

// Injection names each parameter type at run time, so every one of them is included above.
void RegisterMotionElements(ComponentRegistry& registry, di::InjectorTable& injectors) {
  di::ComponentCatalog components(registry, injectors);
  // No methods are attached to these elements, so each line gives only a type and its name. The
  // name is a plain string and stays the same when the class is renamed.
  components.Register<Portals>("Portals");
  components.Register<SpeedArc>("SpeedArc");
  components.Register<Rotating>("Rotating");
  components.Register<RotatingCircle>("RotatingCircle");
  components.Register<Rotator>("Rotator");
  components.Register<Arrow>("Arrow");
  components.Register<ArrowSpawner>("ArrowSpawner");
  components.Register<ArrowSpawnerInstaller>("ArrowSpawnerInstaller");
}

}  // namespace bw
