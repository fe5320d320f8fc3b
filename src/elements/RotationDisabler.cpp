/*
 * Freezes the ball's rotation when a collision with this element begins and frees it when the
 * collision ends, through two subscriptions to the collision relay.
 */
#include "elements/RotationDisabler.h"

#include "elements/CollisionDetection.h"
#include "platform/physics/Rigidbody2D.h"

namespace bw {

namespace {
// Sets the flag outright and counts no contacts, so the latest event decides.
void Freeze(const Collision2D& collision, bool freeze) {
  GameObject& other = collision.OtherObject();
  if (!other.CompareTag("Ball")) return;
  if (auto* body = other.GetComponent<Rigidbody2D>()) body->SetFreezeRotation(freeze);
}
}  // namespace

void RotationDisabler::Start() {
  collisionDetection->OnCollisionEnter()
      .Subscribe([](const Collision2D& c) { Freeze(c, true); })
      .AddTo(_subscriptions);
  collisionDetection->OnCollisionExit()
      .Subscribe([](const Collision2D& c) { Freeze(c, false); })
      .AddTo(_subscriptions);
}

}  // namespace bw
