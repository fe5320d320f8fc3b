/*
 * Forwards every call to the WorldState it owns. Both point queries share one function: a null
 * list asks for a single collider, a list collects them all.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/WorldState.h"

namespace bw {

PhysicsWorld::PhysicsWorld() : _state(std::make_unique<detail::WorldState>(*this)) {}

// Defaulted here because the unique_ptr needs the complete WorldState, which the header only
// declares.
PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::Gravity() const { return _state->Gravity(); }

void PhysicsWorld::SetGravity(Vec2 gravity) { _state->SetGravity(gravity); }

void PhysicsWorld::FixedStep(float dt) { _state->FixedStep(dt); }

void PhysicsWorld::SyncTransforms() { _state->Sync(); }

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point) { return _state->OverlapPoint(point, nullptr); }

void PhysicsWorld::OverlapPointAll(Vec2 point, std::vector<Collider2D*>& out) {
  _state->OverlapPoint(point, &out);
}

std::size_t PhysicsWorld::BodyCount() const { return _state->BodyCount(); }

void PhysicsWorld::StepSimulationOnly(float dt) { _state->StepOnly(dt); }

}  // namespace bw
