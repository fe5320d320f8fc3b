#pragma once

#include "platform/input/GestureEvent.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"

namespace bw {

class GameManager;
class TapGesture;

/// A tap on its object (the ball) starts a run. The tap switches itself off until the run is
/// lost, so a second tap during a run does nothing.
class GameStarter : public Component {
 public:
  void Inject(GameManager& gameManager) { _gameManager = &gameManager; }
  /// Switches the tap on or off.
  void Enable(bool enable);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleTapGesture();

  GameManager* _gameManager = nullptr;
  TapGesture* _tapGesture = nullptr;
  GestureSubscription _tapped = 0;
  rx::Disposable _obstacleHit;
};

}  // namespace bw
