#pragma once

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Routine.h"

namespace bw {

class GameManager;

/// A switch the ball flips in passing: 0.3 s after each ball contact on its own trigger,
/// `body` turns to the world angle `targetAngle`; 0.3 s after each lost try it turns back to
/// the world angle `body` stood at when the level began, however the scene placed it (a turned
/// rotator, or only its arm turned). Turns are never cancelled: a later one simply finishes
/// last. `body` must be set.
class Rotator : public Component {
 public:
  static constexpr float kTurnDelay = 0.3f;
  static constexpr float kTurnSeconds = 0.4f;

  Transform* body = nullptr;
  /// World Z degrees that `body` turns to when the ball passes.
  float targetAngle = 0.0f;

  void Inject(GameManager& gameManager) { _gameManager = &gameManager; }
  /// Waits 0.3 s of game time, then turns `body` to `angle` over 0.4 s, the short way.
  Routine Rotate(float angle);
  /// The world angle `body` started at, which every lost try turns it back to.
  float InitialAngle() const { return _initialAngle; }

  void OnTriggerEnter2D(Collider2D& other) override;

  static void Describe(ComponentType<Rotator>& type) {
    type.Field("body", &Rotator::body).Field("targetAngle", &Rotator::targetAngle);
  }

 protected:
  void Start() override;

 private:
  float _initialAngle = 0.0f;
  GameManager* _gameManager = nullptr;
  rx::CompositeDisposable _subscriptions;
};

}  // namespace bw
