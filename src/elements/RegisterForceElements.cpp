/*
 * Enters the force elements in the component catalogue by name, some with methods that can also be
 * found by name. The catalogue lives only for this call and works on the caller's registry and
 * injector table.
 */
#include "elements/RegisterForceElements.h"

#include "elements/GravityModifier.h"
#include "elements/Launcher.h"
#include "elements/MovingPlatform.h"
#include "elements/MovingRect.h"
#include "elements/Spring.h"
#include "level-play/GameManager.h"
#include "platform/di/ComponentCatalog.h"
#include "platform/di/InjectorTable.h"
#include "platform/scene/ComponentRegistry.h"

namespace bw {

// Injection names each parameter type at run time, so every one of them is included above.
void RegisterForceElements(ComponentRegistry& registry, di::InjectorTable& injectors) {
  di::ComponentCatalog components(registry, injectors);
  // The strings do not follow the C++ identifiers: renaming a class or method leaves its
  // registered name as it was.
  components.Register<Launcher>("Launcher").Method("Reverse", &Launcher::Reverse);
  components.Register<Spring>("Spring");
  components.Register<GravityModifier>("GravityModifier")
      .Method("EnableItemBehaviour", &GravityModifier::EnableItemBehaviour)
      .Method("DisableItemBehaviour", &GravityModifier::DisableItemBehaviour);
  components.Register<MovingPlatform>("MovingPlatform")
      .Method("EnableItemBehaviour", &MovingPlatform::EnableItemBehaviour)
      .Method("DisableItemBehaviour", &MovingPlatform::DisableItemBehaviour);
  // The only element here with both the enable and disable pair and `Reverse`.
  components.Register<MovingRect>("MovingRect")
      .Method("EnableItemBehaviour", &MovingRect::EnableItemBehaviour)
      .Method("DisableItemBehaviour", &MovingRect::DisableItemBehaviour)
      .Method("Reverse", &MovingRect::Reverse);
}

}  // namespace bw
