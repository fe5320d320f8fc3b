/*
 * Describes a disc of `radius` about `offset`, and adds `radius` to the fields compared with the
 * last build.
 */
#include "platform/physics/CircleCollider2D.h"

#include <cmath>
#include <string>

#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/ShapeKey.h"

namespace bw {

void CircleCollider2D::SetRadius(float value) {
  radius = value;
  ShapeChanged();
}

bool CircleCollider2D::ShapeAsBuilt() const {
  return Collider2D::ShapeAsBuilt() && detail::SameBits(radius, _builtRadius);
}

void CircleCollider2D::KeepShapeAsBuilt() {
  Collider2D::KeepShapeAsBuilt();
  _builtRadius = radius;
}

bool CircleCollider2D::BuildShape(detail::ShapeBuilder& builder) const {
  // `!(radius > 0)` turns away NaN as well, which `radius <= 0` would let through; infinity passes
  // it and needs the test of its own.
  if (!(radius > 0) || !std::isfinite(radius) || !std::isfinite(offset.x) || !std::isfinite(offset.y)) {
    builder.Fail("CircleCollider2D.radius must be a positive number, is " + std::to_string(radius));
    return false;
  }
  builder.AddCircle(offset, radius);
  return true;
}

}  // namespace bw
