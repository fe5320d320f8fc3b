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
  bool ShapeAsBuilt() const override;
  void KeepShapeAsBuilt() override;
  bool BuildShape(detail::ShapeBuilder& builder) const override;

 private:
  float _builtRadius = 0.0f;  // as the last build used it
};

}  // namespace bw
