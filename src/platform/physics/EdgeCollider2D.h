#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace bw {

/// An open chain of line segments through `points` (repeat the first point at the end to close
/// it). Segments are solid from both sides and have no inside, so `OverlapPoint` is always
/// false. Needs at least two distinct points.
class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};

  void SetPoints(std::vector<Vec2> value);

 protected:
  bool ShapeAsBuilt() const override;
  void KeepShapeAsBuilt() override;
  bool BuildShape(detail::ShapeBuilder& builder) const override;

 private:
  std::vector<Vec2> _builtPoints;  // as the last build used it
};

}  // namespace bw
