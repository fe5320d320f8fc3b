/*
 * Builds a filled outline as convex fixtures, leaving the geometry to SplitIntoConvex, and keeps
 * the points last built so that ShapeAsBuilt can detect edits.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics/PolygonDecomposition.h"
#include "platform/physics/ShapeBuilder.h"
#include "platform/physics/ShapeKey.h"

namespace bw {

void PolygonCollider2D::SetPoints(std::vector<Vec2> value) {
  points = std::move(value);
  ShapeChanged();
}

bool PolygonCollider2D::ShapeAsBuilt() const {
  return Collider2D::ShapeAsBuilt() && detail::SameBits(points, _builtPoints);
}

void PolygonCollider2D::KeepShapeAsBuilt() {
  Collider2D::KeepShapeAsBuilt();
  _builtPoints = points;
}

bool PolygonCollider2D::BuildShape(detail::ShapeBuilder& builder) const {
  std::vector<Vec2> outline;
  outline.reserve(points.size());
  // The offset goes in before the split, so the pieces need no further shift.
  for (Vec2 p : points) outline.push_back(p + offset);
  detail::ConvexSplit split =
      detail::SplitIntoConvex(outline, b2_maxPolygonVertices, detail::ShapeBuilder::kWeld);
  // Checked before any AddConvex, so a rejected outline leaves no partial shape in the builder.
  if (!split.Ok()) {
    builder.Fail("PolygonCollider2D.points: " + split.error);
    return false;
  }
  for (const auto& piece : split.pieces) builder.AddConvex(piece);
  return true;
}

}  // namespace bw
