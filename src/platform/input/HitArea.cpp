/*
 * Tests a point against a circle or box, edges included. For world-space areas the point is
 * carried back into the object's own space, so the shape itself needs no transforming.
 */
#include "platform/input/HitArea.h"

#include <cmath>

namespace bw {

namespace {

bool InShape(EHitShape shape, Vec2 p, Vec2 center, float radius, Vec2 size) {
  Vec2 d = p - center;
  if (shape == EHitShape::Circle) return d.LengthSquared() <= radius * radius;
  // `size` is the full extent: a width of 2 reaches 1 to each side.
  return std::fabs(d.x) <= size.x * 0.5f && std::fabs(d.y) <= size.y * 0.5f;
}

}  // namespace

bool HitArea::HitTest(Vec2 point) const {
  if (space == EHitSpace::Screen) return InShape(shape, point, center, radius, size);
  const Affine2& toWorld = GetTransform().LocalToWorld();
  // An object scaled to nothing covers nothing (its inverse would be meaningless).
  if (std::fabs(toWorld.Determinant()) < 1e-12f) return false;
  return InShape(shape, toWorld.Inverse().Apply(point), center, radius, size);
}

Vec2 HitArea::HitPivot() const { return space == EHitSpace::Screen ? center : GetTransform().Position(); }

}  // namespace bw
