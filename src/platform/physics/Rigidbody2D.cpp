/*
 * Passes a component's settings and motion on to its Box2D body. Enabling hands the component to
 * the scene's PhysicsWorld, whose WorldState fills in _world and _record; disabling takes the body
 * out again. Setters for type, mass, drag and the like write the public field first and then call
 * Apply, which has WorldState compare the fields with those last applied. Velocity and pose calls
 * go straight to the body while _record is set and otherwise fall back on the stored velocity or
 * the transform.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WorldState.h"

namespace bw {
namespace {
using detail::WorldState;
}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // Quiet removal: the contacts are forgotten instead of ended, so no exit events are gathered for
  // a component that is being destroyed.
  if (_world && _record) _world->State().RemoveBody(*this, true);
}

void Rigidbody2D::OnEnable() {
  PhysicsWorld* world = GetScene() ? GetScene()->GetSystem<PhysicsWorld>() : nullptr;
  if (!world) {
    Log::Error(GetGameObject().Path() +
               ": a Rigidbody2D needs a PhysicsWorld in its scene; it is not simulated");
    return;
  }
  world->State().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (_world && _record) _world->State().RemoveBody(*this);
}

void Rigidbody2D::Apply() {
  if (_world && _record) _world->State().ApplyBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType = type;
  Apply();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale = scale;
  Apply();
}

void Rigidbody2D::SetMass(float value) {
  // Written as !(value > 0) so that NaN, which fails every ordered comparison, is refused along
  // with zero and negatives.
  if (!(value > 0) || !std::isfinite(value)) {
    Log::Error(GetGameObject().Path() + ": Rigidbody2D mass must be positive, not " + std::to_string(value) +
               "; it stays " + std::to_string(mass));
    return;
  }
  mass = value;
  Apply();
}

void Rigidbody2D::SetUseAutoMass(bool useAuto) {
  useAutoMass = useAuto;
  Apply();
}

void Rigidbody2D::SetLinearDrag(float drag) {
  linearDrag = drag;
  Apply();
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag = drag;
  Apply();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation = freeze;
  Apply();
}

void Rigidbody2D::SetSimulated(bool value) {
  simulated = value;
  Apply();
}

Vec2 Rigidbody2D::Velocity() const {
  return _record ? WorldState::FromB2(_record->body->GetLinearVelocity()) : _velocity;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  // Stored even without a body: AddBody starts the new body with this value.
  _velocity = velocity;
  if (_record) _record->body->SetLinearVelocity(WorldState::ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
  // Box2D turns in radians, this interface in degrees: a body at pi radians per second reads as
  // 180.
  return _record ? _record->body->GetAngularVelocity() * math::kRad2Deg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  _angularVelocity = degreesPerSecond;
  if (_record) _record->body->SetAngularVelocity(degreesPerSecond * math::kDeg2Rad);
}

float Rigidbody2D::Mass() const { return _record ? _record->body->GetMass() : mass; }

Vec2 Rigidbody2D::Position() const {
  return _record ? WorldState::FromB2(_record->body->GetPosition()) : GetTransform().Position();
}

float Rigidbody2D::Rotation() const {
  return _record ? _record->body->GetAngle() * math::kRad2Deg : GetTransform().Rotation();
}

Vec2 Rigidbody2D::WorldCenterOfMass() const {
  return _record ? WorldState::FromB2(_record->body->GetWorldCenter()) : GetTransform().Position();
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  // Unlike a velocity, a force given while there is no body is lost, not kept for later.
  if (!_record) return;
  if (mode == ForceMode2D::Impulse) {
    // The true wakes a sleeping body, which would otherwise ignore the push.
    _record->body->ApplyLinearImpulseToCenter(WorldState::ToB2(force), true);
  } else {
    _record->body->ApplyForceToCenter(WorldState::ToB2(force), true);
  }
}

// Only noted here; a second call before the request is used replaces the first.
void Rigidbody2D::MovePosition(Vec2 position) { _movePosition = position; }

void Rigidbody2D::MoveRotation(float degrees) { _moveRotation = degrees; }

bool Rigidbody2D::IsSleeping() const { return _record && !_record->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (_record) _record->body->SetAwake(true);
}

}  // namespace bw
