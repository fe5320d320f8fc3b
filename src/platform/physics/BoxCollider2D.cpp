/*
 * Gives a collider four corners worked out from `size` and `offset`, and adds `size` to the fields
 * compared with the last build. Sides that are not positive, or a value that is not finite, fail
 * the build before any shape is added.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>
#include <string>

#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/ShapeKey.h"

namespace bw {

void BoxCollider2D::SetSize(Vec2 value) {
  size = value;
  ShapeChanged();
}

bool BoxCollider2D::ShapeAsBuilt() const {
  return Collider2D::ShapeAsBuilt() && detail::SameBits(size, _builtSize);
}

void BoxCollider2D::KeepShapeAsBuilt() {
  Collider2D::KeepShapeAsBuilt();
  _builtSize = size;
}

bool BoxCollider2D::BuildShape(detail::ShapeBuilder& builder) const {
  bool finite =
      std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(offset.x) && std::isfinite(offset.y);
  if (!finite || !(size.x > 0) || !(size.y > 0)) {
    builder.Fail("BoxCollider2D.size must be positive on both sides, is (" + std::to_string(size.x) + ", " +
                 std::to_string(size.y) + ")");
    return false;
  }
  Vec2 h = size * 0.5f;
  // Anticlockwise from the lower left: size (2, 1) at offset (1, 0) gives (0, -0.5), (2, -0.5),
  // (2, 0.5), (0, 0.5).
  Vec2 corners[4] = {offset + Vec2{-h.x, -h.y}, offset + Vec2{h.x, -h.y}, offset + Vec2{h.x, h.y},
                     offset + Vec2{-h.x, h.y}};
  builder.AddConvex(corners);
  return true;
}

}  // namespace bw
