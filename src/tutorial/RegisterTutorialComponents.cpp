#include "tutorial/RegisterTutorialComponents.h"

#include "level-play/GameManager.h"
#include "pieces/DraggableSpawner.h"
#include "platform/di/ComponentCatalog.h"
#include "platform/di/InjectorTable.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/TutorialDraggableItem.h"
#include "tutorial/TutorialDraggableUIItem.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialRotationSystemManager.h"

namespace bw {

// Injection names each parameter type at run time, so every one of them is included above.
void RegisterTutorialComponents(ComponentRegistry& registry, di::InjectorTable& injectors) {
  di::ComponentCatalog components(registry, injectors);
  components.Register<TutorialManager>("TutorialManager")
      .BindsAs<IBallSpawnListener>()
      .Method("ShowNextStep", &TutorialManager::ShowNextStep)
      .Method("ItemPlaced", &TutorialManager::ItemPlaced)
      .Method("RotationEnabled", &TutorialManager::RotationEnabled);
  components.Register<TutorialDraggableItem>("TutorialDraggableItem");
  components.Register<TutorialDraggableUIItem>("TutorialDraggableUIItem");
  components.Register<TutorialRotationSystemManager>("TutorialRotationSystemManager");
}

}  // namespace bw
