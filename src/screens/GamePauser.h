#pragma once

#include "platform/input/GestureEvent.h"
#include "platform/scene/Component.h"

namespace bw {

namespace di {
class SignalBus;
}

/// A tap on its object asks to pause or resume. The object must carry a tap gesture.
class GamePauser : public Component {
 public:
  void Inject(di::SignalBus& signalBus) { _signalBus = &signalBus; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  di::SignalBus* _signalBus = nullptr;
  class TapGesture* _tapGesture = nullptr;
  GestureSubscription _tapped = 0;
};

}  // namespace bw
