#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics/PolygonDecomposition.h"
#include "platform/physics/ShapeBuilder.h"

namespace bw {

void PolygonCollider2D::SetPoints(std::vector<Vec2> value) {
  points = std::move(value);
  ShapeChanged();
}

void PolygonCollider2D::AppendShapeKey(std::vector<float>& key) const {
  Collider2D::AppendShapeKey(key);
  key.push_back(static_cast<float>(points.size()));
  for (Vec2 p : points) key.insert(key.end(), {p.x, p.y});
}

bool PolygonCollider2D::BuildShape(detail::ShapeBuilder& builder) const {
  std::vector<Vec2> outline;
  outline.reserve(points.size());
  for (Vec2 p : points) outline.push_back(p + offset);
  detail::ConvexSplit split =
      detail::SplitIntoConvex(outline, b2_maxPolygonVertices, detail::ShapeBuilder::kWeld);
  if (!split.Ok()) {
    builder.Fail("PolygonCollider2D.points: " + split.error);
    return false;
  }
  for (const auto& piece : split.pieces) builder.AddConvex(piece);
  return true;
}

}  // namespace bw
