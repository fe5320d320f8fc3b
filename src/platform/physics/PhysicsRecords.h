#pragma once

// What the world keeps per body and per collider. Private to the physics layer.

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/scene/Transform.h"

namespace bw {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace bw

namespace bw::detail {

struct ColliderRecord;

/// One Box2D body: a rigid body's, or the static body of a collider that has no rigid body.
struct BodyRecord {
  b2Body* body = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // null for a collider's own static body
  GameObject* object = nullptr;      // the object whose pose the body takes
  std::uint64_t seenVersion = 0;     // transform version last pushed or written back
  b2Vec2 lastPosition{0.0f, 0.0f};   // Box2D pose last pushed or written back
  float lastAngle = 0.0f;
  std::vector<ColliderRecord*> colliders;
  // A kinematic body travelling to a `MovePosition` target during the current step.
  bool moving = false;
  b2Vec2 moveTarget{0.0f, 0.0f};
  float moveAngle = 0.0f;
  b2Vec2 savedVelocity{0.0f, 0.0f};
  float savedAngularVelocity = 0.0f;
};

/// One enabled collider. Its serial identifies it in contact pairs; a collider enabled again
/// gets a new record and serial, so nothing reported before can be mistaken for it.
struct ColliderRecord {
  Collider2D* collider = nullptr;
  std::uint64_t serial = 0;
  BodyRecord* carrier = nullptr;  // the body holding the fixtures
  BodyRecord* ownBody = nullptr;  // set when the carrier is the collider's own static body
  std::vector<b2Fixture*> fixtures;
  Affine2 builtMap{};             // collider space to carrier body space, as built
  std::uint64_t seenVersion = 0;  // collider transform version last checked
  bool built = false;             // a build was attempted (the collider keeps what it used)
  bool trigger = false;           // as built
  std::uint32_t builds = 0;       // times the fixtures were built
  // The box of a trigger on a standing body, with the build and the body's pose it was taken at.
  b2AABB standingBox{};
  b2Transform standingBoxPose{};
  std::uint32_t standingBoxBuild = 0;
};

inline ColliderRecord* RecordOf(const b2Fixture* f) {
  return reinterpret_cast<ColliderRecord*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace bw::detail
