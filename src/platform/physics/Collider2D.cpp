/*
 * Ties a collider to its scene's `PhysicsWorld`: enabling hands it to the world state, disabling
 * or destroying takes it out, and setters report changes in between. The shape queries call `Sync`
 * first, then read the record's fixtures. Without a world or a record, setters only store their
 * value and queries answer false or an empty box.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeKey.h"
#include "platform/physics/WorldState.h"

namespace bw {

Collider2D::~Collider2D() {
  // Contact episodes hold plain pointers to colliders, so one that dies while registered has to
  // leave the world here.
  if (_world && _record) _world->State().RemoveCollider(*this, true);
}

void Collider2D::OnEnable() {
  PhysicsWorld* world = GetScene() ? GetScene()->GetSystem<PhysicsWorld>() : nullptr;
  if (!world) {
    Log::Error(GetGameObject().Path() + ": a collider needs a PhysicsWorld in its scene; it has no shape");
    return;
  }
  world->State().AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (_world && _record) _world->State().RemoveCollider(*this);
}

bool Collider2D::ShapeAsBuilt() const {
  return detail::SameBits(offset, _built.offset) && isTrigger == _built.isTrigger &&
         detail::SameBits(friction, _built.friction) && detail::SameBits(bounciness, _built.bounciness) &&
         detail::SameBits(density, _built.density);
}

// Filled by position: the order must follow `BuiltFields`, as swapped floats would still compile.
void Collider2D::KeepShapeAsBuilt() { _built = {offset, isTrigger, friction, bounciness, density}; }

void Collider2D::ShapeChanged() {
  if (_world && _record) _world->State().ColliderChanged(*this);
}

void Collider2D::SetOffset(Vec2 value) {
  offset = value;
  ShapeChanged();
}

void Collider2D::SetTrigger(bool value) {
  isTrigger = value;
  ShapeChanged();
}

void Collider2D::SetFriction(float value) {
  friction = value;
  ShapeChanged();
}

void Collider2D::SetBounciness(float value) {
  bounciness = value;
  ShapeChanged();
}

void Collider2D::SetDensity(float value) {
  density = value;
  ShapeChanged();
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
  // Climbs from the collider's own object to the root. A `Rigidbody2D` without a body is passed
  // over, so one higher up can be the answer.
  for (const GameObject* o = &GetGameObject(); o; o = o->Parent()) {
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
      auto* rb = dynamic_cast<Rigidbody2D*>(o->ComponentAt(i));
      if (rb && rb->HasBody()) return rb;
    }
  }
  return nullptr;
}

bool Collider2D::HasShape() const {
  if (!_world || !_record) return false;
  _world->State().Sync();
  // `_record` is tested again after `Sync` instead of being taken to have outlived it.
  return _record && !_record->fixtures.empty();
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  if (!_world || !_record) return false;
  _world->State().Sync();
  return _record && _world->State().ColliderContains(*_record, worldPoint);
}

Rect Collider2D::Bounds() const {
  if (_world && _record) _world->State().Sync();
  if (!_world || !_record || _record->fixtures.empty()) {
    Vec2 p = GetTransform().Position();
    return {p.x, p.y, 0.0f, 0.0f};
  }
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  // The first point sets all four limits; growing from the initial zeros would stretch the box to
  // the world's origin.
  auto grow = [&](b2Vec2 p) {
    if (!any) {
      minX = maxX = p.x;
      minY = maxY = p.y;
      any = true;
      return;
    }
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  };
  // From the shapes' own points: Box2D's boxes carry a skin and last step's sweep.
  const b2Transform& xf = _record->carrier->body->GetTransform();
  for (const b2Fixture* f : _record->fixtures) {
    const b2Shape* shape = f->GetShape();
    switch (shape->GetType()) {
      case b2Shape::e_circle: {
        const auto* c = static_cast<const b2CircleShape*>(shape);
        b2Vec2 centre = b2Mul(xf, c->m_p);
        // Two opposite corners are enough, since turning a disc changes nothing: centre (2, 1)
        // with radius 0.5 adds (1.5, 0.5) and (2.5, 1.5).
        grow(centre - b2Vec2(c->m_radius, c->m_radius));
        grow(centre + b2Vec2(c->m_radius, c->m_radius));
        break;
      }
      case b2Shape::e_polygon: {
        const auto* p = static_cast<const b2PolygonShape*>(shape);
        for (int32 i = 0; i < p->m_count; ++i) grow(b2Mul(xf, p->m_vertices[i]));
        break;
      }
      case b2Shape::e_edge: {
        const auto* e = static_cast<const b2EdgeShape*>(shape);
        grow(b2Mul(xf, e->m_vertex1));
        grow(b2Mul(xf, e->m_vertex2));
        break;
      }
      default:
        break;
    }
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Vec2 Collider2D::HitPivot() const { return GetTransform().Position(); }

}  // namespace bw
