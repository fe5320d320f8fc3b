#include "level-play/SignalInstaller.h"

#include "level-play/Signals.h"
#include "platform/di/SignalBus.h"

namespace bw {

// The bus is installed first because the declarations are made on the reference it returns.
void SignalInstaller::InstallBindings(di::Context& context) {
  di::SignalBus& bus = di::SignalBus::Install(context);
  bus.DeclareSignal<DraggableTapped>();
  bus.DeclareSignal<PauseGame>();
  bus.DeclareSignal<LevelCompleted>();
}

}  // namespace bw
