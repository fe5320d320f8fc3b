#pragma once

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Routine.h"

namespace bw {

class GameManager;

/// Turns an element back to the angle it started at, 0.3 s after every lost try.
class TransformResetter : public Component {
 public:
  static constexpr float kResetDelay = 0.3f;
  static constexpr float kTurnSeconds = 0.25f;

  Transform* target = nullptr;

  void Inject(GameManager& gameManager) { _gameManager = &gameManager; }

  static void Describe(ComponentType<TransformResetter>& type) {
    type.RequiredField("target", &TransformResetter::target);
  }

 protected:
  void Start() override;

 private:
  Routine ResetRotation(float angle);

  GameManager* _gameManager = nullptr;
  float _initialAngle = 0.0f;
  rx::CompositeDisposable _subscriptions;
};

}  // namespace bw
