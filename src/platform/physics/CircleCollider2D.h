#pragma once

#include "platform/physics/Collider2D.h"

namespace bw {

/// A disc. With an uneven scale the radius follows the larger of the two scale factors.
class CircleCollider2D : public Collider2D {
 public:
  /// Must be positive.
  float radius = 0.5f;

  void SetRadius(float value);

 protected:
  void AppendShapeKey(std::vector<float>& key) const override;
  bool BuildShape(detail::ShapeBuilder& builder) const override;
};

}  // namespace bw
