#pragma once

#include "platform/physics/Collider2D.h"

namespace bw {

/// A rectangle of `size` centred on `offset`, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
 public:
  /// Both sides must be positive.
  Vec2 size{1.0f, 1.0f};

  void SetSize(Vec2 value);

 protected:
  bool ShapeAsBuilt() const override;
  void KeepShapeAsBuilt() override;
  bool BuildShape(detail::ShapeBuilder& builder) const override;

 private:
  Vec2 _builtSize;  // as the last build used it
};

}  // namespace bw
