/*
 * Switches the ball's immobility check off when a collision with the watched collider begins and
 * on again when it ends; other objects are ignored.
 */
#include "elements/ImmobileCheckDisabler.h"

#include "ball/Ball.h"
#include "elements/CollisionDetection.h"

namespace bw {

namespace {
void SetCheck(const Collision2D& collision, bool enable) {
  GameObject& other = collision.OtherObject();
  if (!other.CompareTag("Ball")) return;
  // A tagged object without a `Ball` component is left alone.
  if (Ball* ball = other.GetComponent<Ball>()) ball->EnableImmobileCheck(enable);
}
}  // namespace

void ImmobileCheckDisabler::Start() {
  collisionDetection->OnCollisionEnter()
      .Subscribe([](const Collision2D& c) { SetCheck(c, false); })
      .AddTo(_subscriptions);
  collisionDetection->OnCollisionExit()
      .Subscribe([](const Collision2D& c) { SetCheck(c, true); })
      .AddTo(_subscriptions);
}

}  // namespace bw
