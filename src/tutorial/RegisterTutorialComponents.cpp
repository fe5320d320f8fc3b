#include "tutorial/RegisterTutorialComponents.h"

#include "level-play/GameManager.h"
#include "pieces/RotationSystemManager.h"
#include "platform/di/ComponentCatalog.h"
#include "platform/di/InjectorTable.h"
#include "platform/scene/ComponentRegistry.h"
#include "tutorial/TutorialManager.h"

namespace bw {

// Injection names each parameter type at run time, so every one of them is included above.
void RegisterTutorialComponents(ComponentRegistry& registry, di::InjectorTable& injectors) {
  di::ComponentCatalog components(registry, injectors);
  components.Register<TutorialManager>("TutorialManager")
      .BindsAs<IBallSpawnListener>()
      .Method("ShowNextStep", &TutorialManager::ShowNextStep)
      .Method("ItemPlaced", &TutorialManager::ItemPlaced)
      .Method("RotationEnabled", &TutorialManager::RotationEnabled);
}

}  // namespace bw
