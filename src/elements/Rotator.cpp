#include "elements/Rotator.h"

#include "level-play/GameManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/TransformTweens.h"

namespace bw {

void Rotator::Start() {
  // The turn back restores what the rotator turns: its body, in the world terms every turn
  // uses, not the angle of the rotator's own object.
  if (body)
    _initialAngle = body->Rotation();
  else
    Log::Error(GetGameObject().Path() + "/Rotator: body is not set; nothing will turn");
  _gameManager->OnObstacleHit()
      .Subscribe([this] { StartRoutine(Rotate(_initialAngle)); })
      .AddTo(_subscriptions);
}

void Rotator::OnTriggerEnter2D(Collider2D& other) {
  if (other.GetGameObject().CompareTag("Ball")) StartRoutine(Rotate(targetAngle));
}

Routine Rotator::Rotate(float angle) {
  co_await WaitForSeconds(kTurnDelay);
  if (body) TransformTweens::Rotate(*body, angle, kTurnSeconds);
}

}  // namespace bw
