#include "pieces/RegisterPieceComponents.h"

#include "level-play/GameManager.h"
#include "pieces/DraggableInstaller.h"
#include "pieces/DraggableItem.h"
#include "pieces/DraggableSpawner.h"
#include "pieces/DraggableUIItem.h"
#include "pieces/OverlapNotice.h"
#include "pieces/RotationSystemManager.h"
#include "platform/di/InjectorTable.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "services/GameCenterManager.h"

namespace bw {

// Injection names each parameter type at run time, so every one of them is included above.
void RegisterPieceComponents(ComponentRegistry& registry, di::InjectorTable& injectors) {
  registry.Register<DraggableInstaller>("DraggableInstaller");
  registry.Register<DraggableItem>("DraggableItem");
  registry.Register<DraggableUIItem>("DraggableUIItem");
  registry.Register<OverlapNotice>("OverlapNotice").Method("Close", &OverlapNotice::Close);
  registry.Register<RotationSystemManager>("RotationSystemManager")
      .Method("CloseRotation", &RotationSystemManager::CloseRotation);

  injectors.Register<DraggableItem>();
  injectors.Register<DraggableUIItem>();
  injectors.Register<RotationSystemManager>();
}

}  // namespace bw
