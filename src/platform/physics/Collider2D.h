#pragma once

#include <vector>

#include "platform/core/Rect.h"
#include "platform/core/Vec2.h"
#include "platform/input/IHitTarget.h"
#include "platform/scene/Component.h"

namespace bw {

class PhysicsWorld;
class Rigidbody2D;
namespace detail {
struct ColliderRecord;
class ShapeBuilder;
class WorldState;
}  // namespace detail

/// The shape of an object in the scene's `PhysicsWorld`. A collider belongs to the body of the
/// nearest `Rigidbody2D` on its object or above it; without one it gets a static body of its
/// own that follows its object. The object's scale (a negative x scale mirrors) is part of the
/// shape; changing it rebuilds the shape without ending contacts that go on.
///
/// Contacts are reported after each physics step to every enabled component of the object that
/// owns the collider (not to the body's object): trigger calls when either side is a trigger
/// (two triggers meet as well), collision calls otherwise. A trigger meets only colliders on a
/// dynamic or kinematic body, or is on one itself: two colliders without a moving body never
/// meet. Solid contacts need a dynamic body on one side.
///
/// Disabling the collider or its object removes the shape and ends its contacts at once: the
/// other side gets its exit call, with this now inactive collider. Enabling it again starts
/// contacts anew at the next step.
///
/// The public fields are read by scene files and apply when the collider is (re)enabled or,
/// if changed directly, at the next physics step; the setters apply at once.
class Collider2D : public Component, public IHitTarget {
 public:
  /// Shift of the shape in the object's own space (scaled with it).
  Vec2 offset{};
  /// A trigger reports overlaps and pushes nothing.
  bool isTrigger = false;
  float friction = 0.4f;
  /// 0 = no bounce, 1 = full bounce.
  float bounciness = 0.0f;
  /// Mass per unit area, used by bodies with `useAutoMass`. Triggers weigh nothing.
  float density = 1.0f;

  ~Collider2D() override;

  void SetOffset(Vec2 value);
  void SetTrigger(bool value);
  void SetFriction(float value);
  void SetBounciness(float value);
  void SetDensity(float value);

  /// The body this collider moves with, or null when it has a static body of its own.
  Rigidbody2D* AttachedRigidbody() const;
  /// True when the world point lies inside the shape as it stands in the world now. Edges
  /// have no inside.
  bool OverlapPoint(Vec2 worldPoint) const;

  /// A finger lands on a board object where its collider is; it turns about the object.
  EHitSpace HitSpace() const override { return EHitSpace::World; }
  bool HitTest(Vec2 worldPoint) const override { return OverlapPoint(worldPoint); }
  Vec2 HitPivot() const override;
  /// The world box around the shape; empty (zero size, at the object) while it has none.
  Rect Bounds() const;
  /// True while the shape stands in the world (enabled on a live object, with valid geometry).
  bool HasShape() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  /// True while every field the shape is built from holds what its last build used; a change
  /// rebuilds it. Asked of every collider at every step, so it only compares. Subclasses add
  /// their geometry to the base's answer.
  virtual bool ShapeAsBuilt() const;
  /// Remembers the fields a build is using. Subclasses keep their geometry after calling the base.
  virtual void KeepShapeAsBuilt();
  /// Describes the shape in the object's own space, `offset` applied. Returns false, after
  /// telling the builder why, when the fields describe no valid shape.
  virtual bool BuildShape(detail::ShapeBuilder& builder) const = 0;
  /// Subclass setters call this after changing a field.
  void ShapeChanged();

 private:
  friend class detail::WorldState;

  struct BuiltFields {
    Vec2 offset;
    bool isTrigger = false;
    float friction = 0.0f;
    float bounciness = 0.0f;
    float density = 0.0f;
  };

  PhysicsWorld* _world = nullptr;
  detail::ColliderRecord* _record = nullptr;
  BuiltFields _built;
};

}  // namespace bw
