/*
 * Enters ReplayRecorder under the name "ReplayRecorder" through one catalog over both the
 * component registry and the injector table; the string stays as it is when the class is renamed.
 */
#include "replay/RegisterReplayComponents.h"

#include "level-play/GameManager.h"
#include "pieces/RotationSystemManager.h"
#include "platform/di/ComponentCatalog.h"
#include "platform/di/InjectorTable.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/storage/DataFolder.h"
#include "replay/ReplayRecorder.h"

namespace bw {

void RegisterReplayComponents(ComponentRegistry& registry, di::InjectorTable& injectors) {
  di::ComponentCatalog components(registry, injectors);
  components.Register<ReplayRecorder>("ReplayRecorder");
}

}  // namespace bw
