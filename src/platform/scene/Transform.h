#pragma once

#include <cstdint>

#include "platform/core/Vec2.h"

namespace bw {

class GameObject;

/// A 2D affine map: world = [a c; b d] * local + (tx, ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 TRS(Vec2 position, float degrees, Vec2 scale);
  Affine2 operator*(const Affine2& o) const;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
  Affine2 Inverse() const;
};

/// Where an object stands: local position, rotation about Z in degrees and scale, relative to
/// its parent. A negative x scale mirrors the object and everything under it.
class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return *_owner; }
  Transform* Parent() const;

  Vec2 LocalPosition() const { return _localPosition; }
  float LocalRotation() const { return _localRotation; }
  Vec2 LocalScale() const { return _localScale; }
  void SetLocalPosition(Vec2 p);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec2 s);
  /// Sets all three at once, with one change notice.
  void SetLocalPose(Vec2 position, float degrees, Vec2 scale);

  Vec2 Position() const;
  /// World rotation in degrees: the parents' rotations summed, a mirrored parent reversing its
  /// children's sense of turning.
  float Rotation() const;
  Vec2 LossyScale() const;
  void SetPosition(Vec2 world);
  void SetRotation(float worldDegrees);

  /// The object's own axes in world space, unit length, unaffected by scale.
  Vec2 Right() const;
  Vec2 Up() const;

  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }
  Vec2 TransformDirection(Vec2 local) const;

  const Affine2& LocalToWorld() const;
  /// Changes whenever the world pose of this transform changes, whoever changed it (itself or
  /// a parent). Values never repeat, so a system can remember the last one it saw.
  std::uint64_t WorldVersion() const { return _worldVersion; }

 private:
  friend class GameObject;
  friend class Scene;
  void MarkWorldChanged();

  GameObject* _owner;
  Vec2 _localPosition{};
  float _localRotation = 0.0f;
  Vec2 _localScale{1.0f, 1.0f};

  mutable Affine2 _world{};
  mutable bool _worldDirty = true;
  mutable float _worldRotation = 0.0f;
  std::uint64_t _worldVersion = 0;
};

}  // namespace bw
