/*
 * Computes 2D world poses from local ones, lazily. A setter stores the local value and calls
 * `MarkWorldChanged`, which marks the whole subtree dirty and gives it new versions; the next
 * getter that needs the world pose rebuilds it in `LocalToWorld`, parents first. The world setters
 * convert through the parent and end in the local setters, so they follow the same path.
 */
#include "platform/scene/Transform.h"

#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/scene/GameObject.h"

namespace bw {
namespace {
// The counter is shared by all transforms and first returns 1, so version 0 means a transform was
// never marked.
std::uint64_t NextVersion() {
  static std::uint64_t counter = 0;
  return ++counter;
}
}  // namespace

Affine2 Affine2::TRS(Vec2 position, float degrees, Vec2 scale) {
  float r = degrees * math::kDeg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
  float det = Determinant();
  // A scale of 0 on an axis leaves no inverse; the identity is returned instead of dividing by
  // zero.
  if (std::fabs(det) < 1e-12f) return {};
  float inv = 1.0f / det;
  Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Transform* Transform::Parent() const {
  GameObject* p = _owner->Parent();
  return p ? &p->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(Vec2 p) {
  if (p == _localPosition) return;
  _localPosition = p;
  MarkWorldChanged();
}

void Transform::SetLocalRotation(float degrees) {
  if (degrees == _localRotation) return;
  _localRotation = degrees;
  MarkWorldChanged();
}

void Transform::SetLocalScale(Vec2 s) {
  if (s == _localScale) return;
  _localScale = s;
  MarkWorldChanged();
}

void Transform::SetLocalPose(Vec2 position, float degrees, Vec2 scale) {
  if (position == _localPosition && degrees == _localRotation && scale == _localScale) return;
  _localPosition = position;
  _localRotation = degrees;
  _localScale = scale;
  MarkWorldChanged();
}

const Affine2& Transform::LocalToWorld() const {
  if (_worldDirty) {
    Affine2 local = Affine2::TRS(_localPosition, _localRotation, _localScale);
    if (const Transform* parent = Parent()) {
      _world = parent->LocalToWorld() * local;
      // The angle is carried beside the matrix, its sign turned under a mirrored parent: a parent
      // at 30 with scale (-1, 1) and a child at 20 give 30 - 20 = 10.
      float sense = parent->LocalToWorld().Determinant() < 0 ? -1.0f : 1.0f;
      _worldRotation = parent->Rotation() + sense * _localRotation;
    } else {
      _world = local;
      _worldRotation = _localRotation;
    }
    _worldDirty = false;
  }
  return _world;
}

Vec2 Transform::Position() const {
  const Affine2& m = LocalToWorld();
  return {m.tx, m.ty};
}

float Transform::Rotation() const {
  LocalToWorld();
  return _worldRotation;
}

Vec2 Transform::LossyScale() const {
  const Affine2& m = LocalToWorld();
  // The scale along the object's own axes: project the map's columns onto them.
  return {Vec2::Dot({m.a, m.b}, Right()), Vec2::Dot({m.c, m.d}, Up())};
}

void Transform::SetPosition(Vec2 world) {
  const Transform* parent = Parent();
  SetLocalPosition(parent ? parent->LocalToWorld().Inverse().Apply(world) : world);
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* parent = Parent();
  if (!parent) {
    SetLocalRotation(worldDegrees);
    return;
  }
  float sense = parent->LocalToWorld().Determinant() < 0 ? -1.0f : 1.0f;
  // Undoes the sum in `LocalToWorld`: under a mirrored parent at 30, a world angle of 10 gives -1
  // * (10 - 30) = 20.
  SetLocalRotation(sense * (worldDegrees - parent->Rotation()));
}

Vec2 Transform::Right() const { return math::Rotate({1, 0}, Rotation()); }
Vec2 Transform::Up() const { return math::Rotate({0, 1}, Rotation()); }

Vec2 Transform::TransformDirection(Vec2 local) const { return math::Rotate(local, Rotation()); }

void Transform::MarkWorldChanged() {
  _worldDirty = true;
  _worldVersion = NextVersion();
  // Children that are already dirty are visited too, since each change must give every descendant
  // a new version.
  for (std::size_t i = 0; i < _owner->ChildCount(); ++i) _owner->Child(i)->GetTransform().MarkWorldChanged();
}

}  // namespace bw
