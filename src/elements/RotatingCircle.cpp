/*
 * Scales the ball's velocity on each strike, so the effect compounds: at 0.5, two strikes multiply
 * it by 0.25.
 */
#include "elements/RotatingCircle.h"

#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace bw {

void RotatingCircle::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.OtherObject().CompareTag("Ball")) return;
  if (Rigidbody2D* ball = collision.OtherRigidbody()) ball->SetVelocity(ball->Velocity() * velocityReducer);
}

}  // namespace bw
