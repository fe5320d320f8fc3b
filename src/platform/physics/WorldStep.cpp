/*
 * Carries scene changes into Box2D, applies effector forces and requested moves, steps the world,
 * then copies the resulting poses back to the transforms before contact events go out. The methods
 * share the body records: `seenVersion`, `lastPosition` and `lastAngle` let them tell a pose
 * written to a transform from one the step produced. FixedStep sets the order the others rely on;
 * StepOnly steps the world with none of that around it.
 */
#include "platform/physics/WorldState.h"

// The parts of a fixed step around Box2D's own: effectors, poses in and out, moves.

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace bw::detail {
namespace {

class Waker : public b2QueryCallback {
 public:
  bool ReportFixture(b2Fixture* fixture) override {
    b2Body* body = fixture->GetBody();
    if (body->GetType() == b2_dynamicBody && body->IsEnabled()) body->SetAwake(true);
    // True keeps the query going; false would end it at the first fixture found.
    return true;
  }
};

}  // namespace

void WorldState::ApplyEffectors(float dt) {
  for (PointEffector2D* e : _effectors) {
    const GameObject* object = &e->GetGameObject();
    _targets.clear();
    _tracker.ForEachTriggerOverlap([&](const ColliderRecord& trigger, const ColliderRecord& other) {
      if (&trigger.collider->GetGameObject() != object) return;
      // A trigger is not pushed: an arrow flying through a goal or a launcher keeps its line.
      if (other.trigger) return;
      BodyRecord* target = other.carrier;
      if (!target || !target->rigidbody || target->body->GetType() != b2_dynamicBody) return;
      if (!target->body->IsEnabled()) return;
      // A body with several colliders shows up once per overlapping pair; listing it once gives it
      // one push and one drag per effector.
      if (std::find(_targets.begin(), _targets.end(), target) == _targets.end()) _targets.push_back(target);
    });
    Vec2 source = object->GetTransform().Position();
    for (BodyRecord* target : _targets) {
      b2Body* body = target->body;
      Vec2 d = FromB2(body->GetWorldCenter()) - source;
      float distance = d.Length();
      // At zero distance there is no direction to push in and the division below would fail; drag
      // still applies.
      if (distance > 0.0f) {
        // The floor caps the falloff at 1000 for InverseLinear and 1,000,000 for the squared case.
        float scaled = std::max(distance * e->distanceScale, 0.001f);
        float falloff = e->forceMode == EffectorForceMode2D::Constant        ? 1.0f
                        : e->forceMode == EffectorForceMode2D::InverseLinear ? 1.0f / scaled
                                                                             : 1.0f / (scaled * scaled);
        // Dividing by the distance makes `d` a unit direction away from the source. With d = (3,
        // 4), magnitude 10, scale 1 and InverseLinear, falloff is 0.2 and the factor 10 * 0.2 / 5
        // = 0.4, so the force is (1.2, 1.6), of length 2.
        body->ApplyForceToCenter(ToB2(d * (e->forceMagnitude * falloff / distance)), true);
      }
      // Dividing by 1 + dt * drag slows the body without ever reversing it, however large the
      // drag: dt 0.02 and drag 5 keep 1 / 1.1, about 91% of the velocity.
      if (e->drag > 0.0f) body->SetLinearVelocity((1.0f / (1.0f + dt * e->drag)) * body->GetLinearVelocity());
      if (e->angularDrag > 0.0f) {
        body->SetAngularVelocity(body->GetAngularVelocity() / (1.0f + dt * e->angularDrag));
      }
    }
  }
}

void WorldState::WakeAround(b2Body& body) {
  // A disabled body has no broad-phase proxies, so its fixtures have no boxes to query.
  if (!body.IsEnabled()) return;
  if (body.GetType() == b2_dynamicBody) body.SetAwake(true);
  Waker waker;
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) _world.QueryAABB(&waker, f->GetAABB(i));
  }
}

void WorldState::PushPoses() {
  for (std::size_t i = 0; i < _bodies.size(); ++i) {
    BodyRecord& rec = *_bodies[i];
    const Transform& t = rec.object->GetTransform();
    std::uint64_t version = t.WorldVersion();
    if (version == rec.seenVersion) continue;
    rec.seenVersion = version;
    b2Vec2 p = ToB2(t.Position());
    float angle = t.Rotation() * math::kDeg2Rad;
    // The version can move while position and rotation stay equal; skipping then lets a sleeping
    // body sleep on.
    if (p == rec.body->GetPosition() && angle == rec.body->GetAngle()) continue;
    rec.body->SetTransform(p, angle);
    // Without these two, WriteBack would take the pushed pose for a result of the step and send
    // the angle back through radians, with rounding.
    rec.lastPosition = rec.body->GetPosition();
    rec.lastAngle = rec.body->GetAngle();
    WakeAround(*rec.body);
  }
}

void WorldState::BeginMoves(float dt) {
  for (auto& owned : _bodies) {
    BodyRecord& rec = *owned;
    Rigidbody2D* rb = rec.rigidbody;
    if (!rb || (!rb->_movePosition && !rb->_moveRotation)) continue;
    b2Body* body = rec.body;
    // A request for only one of position and rotation keeps the body's current value for the
    // other.
    b2Vec2 target = rb->_movePosition ? ToB2(*rb->_movePosition) : body->GetPosition();
    float angle = rb->_moveRotation ? *rb->_moveRotation * math::kDeg2Rad : body->GetAngle();
    rb->_movePosition.reset();
    rb->_moveRotation.reset();
    // Only a kinematic body with a positive dt travels to its target; the rest jump there at once.
    if (body->GetType() != b2_kinematicBody || dt <= 0.0f) {
      body->SetTransform(target, angle);
      body->SetAwake(true);
      continue;
    }
    rec.moving = true;
    rec.moveTarget = target;
    rec.moveAngle = angle;
    rec.savedVelocity = body->GetLinearVelocity();
    rec.savedAngularVelocity = body->GetAngularVelocity();
    // The velocity that covers the way in one step, so that contacts feel the motion: from x = 1
    // to 1.5 in 0.02 s is 25 units per second.
    body->SetLinearVelocity((1.0f / dt) * (target - body->GetPosition()));
    body->SetAngularVelocity((angle - body->GetAngle()) / dt);
    body->SetAwake(true);
  }
}

void WorldState::FinishMoves() {
  for (auto& owned : _bodies) {
    BodyRecord& rec = *owned;
    if (!rec.moving) continue;
    rec.moving = false;
    // Land exactly on the target: the travel leaves rounding behind.
    rec.body->SetTransform(rec.moveTarget, rec.moveAngle);
    // Otherwise the body would coast on at the travel velocity in later steps.
    rec.body->SetLinearVelocity(rec.savedVelocity);
    rec.body->SetAngularVelocity(rec.savedAngularVelocity);
  }
}

void WorldState::WriteBack() {
  for (std::size_t i = 0; i < _bodies.size(); ++i) {
    BodyRecord& rec = *_bodies[i];
    if (!rec.rigidbody || rec.body->GetType() == b2_staticBody) continue;
    b2Vec2 p = rec.body->GetPosition();
    float angle = rec.body->GetAngle();
    if (p == rec.lastPosition && angle == rec.lastAngle) continue;
    Transform& t = rec.object->GetTransform();
    t.SetPosition(FromB2(p));
    // An unchanged angle is not written, which spares the transform's rotation a lossy trip
    // through radians.
    if (angle != rec.lastAngle) t.SetRotation(angle * math::kRad2Deg);
    rec.lastPosition = p;
    rec.lastAngle = angle;
    // Marks this write as seen, so the next PushPoses does not push the body's own pose back and
    // wake its surroundings.
    rec.seenVersion = t.WorldVersion();
    // No code ran since the last sync, so these colliders moved with their body only: their
    // shapes still fit, and there is no need to check them at the next sync.
    for (ColliderRecord* c : rec.colliders) c->seenVersion = c->collider->GetTransform().WorldVersion();
  }
}

// PushPoses comes before BeginMoves so that travel is measured from the scene's current pose, and
// FinishMoves before WriteBack so that transforms receive the exact targets. Events are delivered
// last, when transforms are up to date, but with `_stepping` still set: a handler that calls
// FixedStep is refused.
void WorldState::FixedStep(float dt) {
  if (_stepping) {
    Log::Error("PhysicsWorld::FixedStep was called from inside a physics step; the call is ignored");
    return;
  }
  _stepping = true;
  Sync();
  ApplyEffectors(dt);
  PushPoses();
  BeginMoves(dt);
  _tracker.SetStepping(true);
  _world.Step(dt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
  _tracker.SetStepping(false);
  FinishMoves();
  WriteBack();
  _tracker.AfterStep(_world, _colliders);
  _tracker.DeliverStep();
  _stepping = false;
}

// Bodies move but transforms do not follow, and the contact events collected on the way are
// dropped instead of delivered.
void WorldState::StepOnly(float dt) {
  _tracker.SetStepping(true);
  _world.Step(dt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
  _tracker.SetStepping(false);
  _tracker.DiscardPending();
}

}  // namespace bw::detail
