/*
 * Drives a platform between two markers through `_legs` and carries a ball that lands on it. The
 * contact handlers make the ball a child of the platform and free it again, switching its
 * immobility check to match. `goingRight` ties the travel together: the target lambda reads it,
 * the leg-end lambda rewrites it, and `Restart` puts back the value saved in `Start`.
 */
#include "elements/MovingPlatform.h"

#include "ball/Ball.h"
#include "elements/CollisionDetection.h"
#include "level-play/GameManager.h"
#include "platform/physics/Rigidbody2D.h"

namespace bw {

void MovingPlatform::Describe(ComponentType<MovingPlatform>& type) {
  type.RequiredField("platform", &MovingPlatform::platform)
      .RequiredField("collisionDetection", &MovingPlatform::collisionDetection)
      .Field("delimiterRight", &MovingPlatform::delimiterRight)
      .Field("delimiterLeft", &MovingPlatform::delimiterLeft)
      .Field("speed", &MovingPlatform::speed)
      .Field("moveAtStart", &MovingPlatform::moveAtStart)
      .Field("velocityReducer", &MovingPlatform::velocityReducer)
      .Field("goingRight", &MovingPlatform::goingRight)
      .Field("restartsAtLaunch", &MovingPlatform::restartsAtLaunch);
}

void MovingPlatform::Start() {
  collisionDetection->OnCollisionEnter()
      .Subscribe([this](const Collision2D& c) { HandleCollisionEnter(c); })
      .AddTo(_subscriptions);
  collisionDetection->OnCollisionExit()
      .Subscribe([this](const Collision2D& c) { HandleCollisionExit(c); })
      .AddTo(_subscriptions);
  // Saved before travel can begin below, since travelling changes both the position and
  // `goingRight`.
  _startPosition = platform->LocalPosition();
  _startGoingRight = goingRight;
  if (restartsAtLaunch && _gameManager)
    _gameManager->OnBallLaunched().Subscribe([this] { Restart(); }).AddTo(_subscriptions);
  if (moveAtStart) EnableItemBehaviour();
}

void MovingPlatform::Restart() {
  // Stopped legs stay stopped: a launch must not set off a platform that is being held.
  if (!_legs.Travelling()) return;
  goingRight = _startGoingRight;
  _legs.Rewind(_startPosition);
}

void MovingPlatform::EnableItemBehaviour() {
  // The direction comes from the position, not from flipping the flag: a leg that ends at x = -1
  // is left of 0.5, so the next target is `delimiterRight`, while one that ends at x = 2 leads to
  // `delimiterLeft`.
  _legs.Start(
      *platform, speed, [this]() -> Transform& { return goingRight ? *delimiterRight : *delimiterLeft; },
      [this] { goingRight = platform->LocalPosition().x < kTurnX; });
}

void MovingPlatform::DisableItemBehaviour() { _legs.Stop(); }

void MovingPlatform::HandleCollisionEnter(const Collision2D& collision) {
  GameObject& ball = collision.OtherObject();
  if (!ball.CompareTag("Ball")) return;
  ball.SetParent(&platform->GetGameObject());
  // With the default 0.6, a ball landing at speed 5 keeps 3.
  if (auto* rb = ball.GetComponent<Rigidbody2D>()) rb->SetVelocity(rb->Velocity() * velocityReducer);
  if (Ball* b = ball.GetComponent<Ball>()) b->EnableImmobileCheck(false);
}

void MovingPlatform::HandleCollisionExit(const Collision2D& collision) {
  GameObject& ball = collision.OtherObject();
  // A ball being taken away stays as it is: its pool takes it back from any parent.
  if (!ball.CompareTag("Ball") || !ball.ActiveSelf()) return;
  // Another element (a launcher) took the ball off the deck: it is that element's now.
  const Transform* holder = ball.GetTransform().Parent();
  // A ball without a parent passes this test and still gets its check back.
  if (holder && holder != platform) return;
  ball.SetParent(nullptr);
  if (Ball* b = ball.GetComponent<Ball>()) b->EnableImmobileCheck(true);
}

}  // namespace bw
