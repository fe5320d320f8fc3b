#include "app/GameComponents.h"

#include "level-play/RegisterLevelComponents.h"
#include "platform/runtime/EngineComponents.h"
#include "platform/ui/RegisterUiComponents.h"
#include "services/RegisterPersistenceAndServices.h"

namespace bw {

void RegisterGameComponents(ComponentRegistry& registry, di::InjectorTable& injectors) {
  RegisterEngineComponents(registry);
  RegisterUiComponents(registry);
  RegisterPersistenceAndServices(registry, injectors);
  RegisterLevelComponents(registry, injectors);
}

}  // namespace bw
