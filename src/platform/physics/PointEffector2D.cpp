/*
 * Registers the effector with its scene's PhysicsWorld while enabled; without a scene or world it
 * logs an error and stays unregistered. Disabling and destruction both deregister, but only while
 * _world is set.
 */
#include "platform/physics/PointEffector2D.h"

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WorldState.h"

namespace bw {

PointEffector2D::~PointEffector2D() {
  if (_world) _world->State().RemoveEffector(*this);
}

void PointEffector2D::OnEnable() {
  PhysicsWorld* world = GetScene() ? GetScene()->GetSystem<PhysicsWorld>() : nullptr;
  if (!world) {
    Log::Error(GetGameObject().Path() +
               ": a PointEffector2D needs a PhysicsWorld in its scene; it does nothing");
    return;
  }
  world->State().AddEffector(*this);
}

void PointEffector2D::OnDisable() {
  if (_world) _world->State().RemoveEffector(*this);
}

}  // namespace bw
