#pragma once

#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"

namespace bw {

class BallSelectionManager;

/// Opens the skin shop from a button on the same object. Any scene may carry one; the shop
/// itself lives for the whole game.
class BallSelectionOpener : public Component {
 public:
  void Inject(BallSelectionManager& ballSelectionManager);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  BallSelectionManager* _ballSelectionManager = nullptr;
  rx::Disposable _click;
};

}  // namespace bw
