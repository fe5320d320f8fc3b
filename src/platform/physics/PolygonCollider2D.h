#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace bw {

/// A filled outline of any simple polygon, in either winding; a concave outline is split into
/// convex pieces. An outline that crosses itself, has no area or fewer than three distinct
/// points is reported as an error and the collider stays out of the world until it is fixed.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  void SetPoints(std::vector<Vec2> value);

 protected:
  bool ShapeAsBuilt() const override;
  void KeepShapeAsBuilt() override;
  bool BuildShape(detail::ShapeBuilder& builder) const override;

 private:
  std::vector<Vec2> _builtPoints;  // as the last build used it
};

}  // namespace bw
