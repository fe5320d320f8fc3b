/*
 * Enters the board-piece components in the scene registry and the injector table through one
 * ComponentCatalog. The call has to come before a scene that names these components is loaded.
 */
#include "pieces/RegisterPieceComponents.h"

#include "level-play/GameManager.h"
#include "pieces/DraggableInstaller.h"
#include "pieces/DraggableItem.h"
#include "pieces/DraggableSpawner.h"
#include "pieces/DraggableUIItem.h"
#include "pieces/OverlapNotice.h"
#include "pieces/RotationSystemManager.h"
#include "platform/di/ComponentCatalog.h"
#include "platform/di/InjectorTable.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "services/GameCenterManager.h"

namespace bw {

// Injection names each parameter type at run time, so every one of them is included above.
void RegisterPieceComponents(ComponentRegistry& registry, di::InjectorTable& injectors) {
  di::ComponentCatalog components(registry, injectors);
  // The string is the name the component is registered under. It is separate from the C++ class
  // name, so renaming the class needs no change here.
  components.Register<DraggableInstaller>("DraggableInstaller");
  components.Register<DraggableItem>("DraggableItem");
  components.Register<DraggableUIItem>("DraggableUIItem");
  // Method also registers a member function by name, beside the component itself.
  components.Register<OverlapNotice>("OverlapNotice").Method("Close", &OverlapNotice::Close);
  components.Register<RotationSystemManager>("RotationSystemManager")
      .Method("CloseRotation", &RotationSystemManager::CloseRotation);
}

}  // namespace bw
