/*
 * Turns the point list into separate segments for the builder and keeps a copy of the points last
 * built, against which ShapeAsBuilt detects edits. All points are checked before the first segment
 * is added, so a non-finite one fails the build with nothing added.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <cmath>

#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/ShapeKey.h"

namespace bw {

void EdgeCollider2D::SetPoints(std::vector<Vec2> value) {
  points = std::move(value);
  ShapeChanged();
}

bool EdgeCollider2D::ShapeAsBuilt() const {
  return Collider2D::ShapeAsBuilt() && detail::SameBits(points, _builtPoints);
}

void EdgeCollider2D::KeepShapeAsBuilt() {
  Collider2D::KeepShapeAsBuilt();
  _builtPoints = points;
}

bool EdgeCollider2D::BuildShape(detail::ShapeBuilder& builder) const {
  constexpr float kWeld2 = detail::ShapeBuilder::kWeld * detail::ShapeBuilder::kWeld;
  int segments = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) {
      builder.Fail("EdgeCollider2D.points: point " + std::to_string(i) + " is not a finite number");
      return false;
    }
  }
  // Repeated points are skipped; the chain goes on from the last distinct one.
  std::size_t from = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    // Distance is measured from the last kept point, so a run of tiny steps still gives a segment
    // once it exceeds kWeld. Points A, A, B give one segment.
    if ((points[i] - points[from]).LengthSquared() <= kWeld2) continue;
    builder.AddSegment(points[from] + offset, points[i] + offset);
    from = i;
    ++segments;
  }
  if (segments == 0) {
    builder.Fail("EdgeCollider2D.points: needs at least 2 distinct points, has " +
                 std::to_string(points.empty() ? 0 : 1));
    return false;
  }
  return true;
}

}  // namespace bw
