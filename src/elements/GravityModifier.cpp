/*
 * Gives the world a new gravity when a ball enters the outer collider and undoes it when the run
 * is lost or the component is destroyed. `HandleTriggerEnter` sets `_gravityModified` and starts
 * `ChangeGravity`, which waits, stops the ball and then turns gravity. `ResetGravity` relies on
 * that flag and on the stored routine handle. The centre collider works apart from this and only
 * stops the ball.
 */
#include "elements/GravityModifier.h"

#include "elements/CollisionDetection.h"
#include "level-play/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace bw {

void GravityModifier::Describe(ComponentType<GravityModifier>& type) {
  type.RequiredField("_mainCollisionDetection", &GravityModifier::_mainCollisionDetection)
      .RequiredField("_centerCollisionDetection", &GravityModifier::_centerCollisionDetection)
      .Field("_animator", &GravityModifier::_animator);
}

void GravityModifier::Start() {
  _world = GetScene()->GetSystem<PhysicsWorld>();
  _defaultGravity = _world->Gravity();
  _gameManager->OnObstacleHit().Subscribe([this] { ResetGravity(); }).AddTo(_subscriptions);
  _mainCollisionDetection->OnTriggerEnter()
      .Subscribe([this](Collider2D* c) { HandleTriggerEnter(*c); })
      .AddTo(_subscriptions);
  _centerCollisionDetection->OnTriggerEnter()
      .Subscribe([this](Collider2D* c) { HandleCenterReached(*c); })
      .AddTo(_subscriptions);
}

void GravityModifier::OnDestroy() { ResetGravity(); }

void GravityModifier::HandleTriggerEnter(Collider2D& other) {
  if (_gravityModified || !_gameManager->GameInProgress || !other.GetGameObject().CompareTag("Ball")) return;
  auto* rb = other.GetGameObject().GetComponent<Rigidbody2D>();
  if (!rb) return;
  // Set at entry, not when gravity turns, so a second contact during the wait starts no second
  // routine and a reset in that time still cancels this one.
  _gravityModified = true;
  _gravityRoutine = StartRoutine(ChangeGravity(rb, other.GetGameObject().Watch()));
}

Routine GravityModifier::ChangeGravity(Rigidbody2D* ball, LifeWatch ballWatch) {
  Vec2 velocity = ball->Velocity();
  float speed = velocity.Length();
  // A velocity of (3, 4) gives the direction (0.6, 0.8); against an up axis of (0, 1) the cosine
  // is 0.8, so the `kTurnDelay` wait applies. A still ball has a zero direction and takes the same
  // branch.
  Vec2 direction = speed > kStillSpeed ? velocity * (1.0f / speed) : Vec2{};
  Vec2 up = GetTransform().Up();
  if (Vec2::Dot(direction, up) > kAlongUpCosine) {
    co_await NextFrame();
  } else {
    co_await WaitForSeconds(kTurnDelay);
  }
  if (!ballWatch.Alive()) co_return;
  ball->SetVelocity({});
  // Read now, not at start: the 3D setting is the one source of how strongly things fall.
  float g = PhysicsWorld::kGravity3D.y;
  // With g = -10 and an up axis of (1, 0) this gives (10, 0): the strength of g, pulling along up.
  _world->SetGravity({-(up.x * g), -(up.y * g)});
}

void GravityModifier::HandleCenterReached(Collider2D& other) {
  if (!other.GetGameObject().CompareTag("Ball")) return;
  if (auto* rb = other.GetGameObject().GetComponent<Rigidbody2D>()) rb->SetVelocity({});
}

void GravityModifier::ResetGravity() {
  if (!_gravityModified) return;
  if (_world) _world->SetGravity(_defaultGravity);
  _gravityModified = false;
  // A routine still in its wait would otherwise turn gravity again after this reset.
  if (_gravityRoutine) StopRoutine(_gravityRoutine);
  _gravityRoutine = {};
}

void GravityModifier::EnableItemBehaviour() {
  if (_animator) _animator->SetEnabled(true);
}

void GravityModifier::DisableItemBehaviour() {
  if (_animator) _animator->SetEnabled(false);
}

}  // namespace bw
