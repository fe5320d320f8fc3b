/*
 * Remembers the target's local angle at start; each obstacle hit then starts a routine that waits
 * and tweens the target back to it.
 */
#include "elements/TransformResetter.h"

#include "level-play/GameManager.h"
#include "platform/tween/TransformTweens.h"

namespace bw {

void TransformResetter::Start() {
  _initialAngle = target->LocalRotation();
  _gameManager->OnObstacleHit()
      .Subscribe([this] { StartRoutine(ResetRotation(_initialAngle)); })
      .AddTo(_subscriptions);
}

Routine TransformResetter::ResetRotation(float angle) {
  co_await WaitForSeconds(kResetDelay);
  TransformTweens::RotateLocal(*target, angle, kTurnSeconds);
}

}  // namespace bw
