/*
 * Moves a block up and down between two markers through `_legs` and suspends the ball's immobility
 * check while the ball touches it. Two flags shape the contact: `becomesBallParent` makes the
 * block carry the ball, and `enablesImmobileCheckWhenLeaved` decides whether leaving turns the
 * check on again. Landing records the ball's parent in `_ballHolder`, and leaving compares against
 * it.
 */
#include "elements/MovingRect.h"

#include "ball/Ball.h"
#include "elements/CollisionDetection.h"
#include "level-play/GameManager.h"

namespace bw {

void MovingRect::Describe(ComponentType<MovingRect>& type) {
  type.RequiredField("rect", &MovingRect::rect)
      .RequiredField("collisionDetection", &MovingRect::collisionDetection)
      .Field("delimiter1", &MovingRect::delimiter1)
      .Field("delimiter2", &MovingRect::delimiter2)
      .Field("speed", &MovingRect::speed)
      .Field("moveAtStart", &MovingRect::moveAtStart)
      .Field("becomesBallParent", &MovingRect::becomesBallParent)
      .Field("enablesImmobileCheckWhenLeaved", &MovingRect::enablesImmobileCheckWhenLeaved)
      .Field("goingDown", &MovingRect::goingDown)
      .Field("restartsAtLaunch", &MovingRect::restartsAtLaunch);
}

void MovingRect::Start() {
  collisionDetection->OnCollisionEnter()
      .Subscribe([this](const Collision2D& c) { HandleCollisionEnter(c); })
      .AddTo(_subscriptions);
  collisionDetection->OnCollisionExit()
      .Subscribe([this](const Collision2D& c) { HandleCollisionExit(c); })
      .AddTo(_subscriptions);
  _startPosition = rect->LocalPosition();
  _startGoingDown = goingDown;
  if (restartsAtLaunch && _gameManager)
    _gameManager->OnBallLaunched().Subscribe([this] { Restart(); }).AddTo(_subscriptions);
  if (moveAtStart) EnableItemBehaviour();
}

void MovingRect::Restart() {
  if (!_legs.Travelling()) return;
  // Put back before the rewind, since the target lambda chooses its marker by this flag.
  goingDown = _startGoingDown;
  _legs.Rewind(_startPosition);
}

void MovingRect::EnableItemBehaviour() {
  // A leg that ends at y = 1.5 sets `goingDown`, so the next target is `delimiter2`; one that ends
  // at y = -1.5, or exactly at 0, leads to `delimiter1`. The markers therefore have to lie on both
  // sides of local y 0, with `delimiter2` below, or the block would keep choosing the same one.
  _legs.Start(
      *rect, speed, [this]() -> Transform& { return goingDown ? *delimiter2 : *delimiter1; },
      [this] { goingDown = rect->LocalPosition().y > 0.0f; });
}

void MovingRect::DisableItemBehaviour() { _legs.Stop(); }

// Only the sign of the x scale changes, so a second call undoes the first; the vertical travel and
// its direction flag are not touched.
void MovingRect::Reverse() {
  Vec2 scale = GetTransform().LocalScale();
  GetTransform().SetLocalScale({-scale.x, scale.y});
}

void MovingRect::HandleCollisionEnter(const Collision2D& collision) {
  GameObject& ball = collision.OtherObject();
  if (!ball.CompareTag("Ball")) return;
  if (Ball* b = ball.GetComponent<Ball>()) b->EnableImmobileCheck(false);
  if (becomesBallParent) ball.SetParent(&rect->GetGameObject());
  // Read after the possible `SetParent` above: it is the block itself when the block carries the
  // ball, otherwise whatever parent the ball landed with, which may be null.
  _ballHolder = ball.GetTransform().Parent();
}

void MovingRect::HandleCollisionExit(const Collision2D& collision) {
  GameObject& ball = collision.OtherObject();
  // A ball being taken away stays as it is: its pool takes it back from any parent.
  if (!ball.CompareTag("Ball") || !ball.ActiveSelf()) return;
  // Another element (a launcher) took the ball off the block: it is that element's now.
  if (ball.GetTransform().Parent() != _ballHolder) return;
  // With the flag off, the ball leaves with its check still suspended.
  if (enablesImmobileCheckWhenLeaved) {
    if (Ball* b = ball.GetComponent<Ball>()) b->EnableImmobileCheck(true);
  }
  if (becomesBallParent) ball.SetParent(nullptr);
}

}  // namespace bw
