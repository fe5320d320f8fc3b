/*
 * Launches a tagged ball on a trigger event: the subscription made at start leads to one handler
 * that clears the ball's motion, pushes it, then starts the animation and sound.
 */
#include "elements/Spring.h"

#include "elements/CollisionDetection.h"
#include "persistence/GamePrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace bw {

void Spring::Describe(ComponentType<Spring>& type) {
  type.Field("force", &Spring::force)
      .RequiredField("springCollider", &Spring::springCollider)
      .RequiredField("audioSource", &Spring::audioSource);
}

void Spring::Start() {
  _animator = GetComponent<Animator>();
  springCollider->OnTriggerEnter()
      .Subscribe([this](Collider2D* c) { HandleTriggerEnter(*c); })
      .AddTo(_subscriptions);
}

void Spring::HandleTriggerEnter(Collider2D& other) {
  GameObject& ball = other.GetGameObject();
  if (!ball.CompareTag("Ball")) return;
  if (auto* rb = ball.GetComponent<Rigidbody2D>()) {
    rb->SetVelocity({});
    rb->AddForce(GetTransform().Up() * force, ForceMode2D::Force);
  }
  // A tagged object without a rigid body still gets here: the squash and the sound don't depend on
  // the push.
  if (_animator) _animator->SetTrigger(Collided);
  if (GamePrefs::IsOn(*this, GamePrefs::SoundEnabled)) audioSource->Play();
}

}  // namespace bw
