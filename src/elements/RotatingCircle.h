#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

/// A turning circle whose rim slows the ball: each solid strike multiplies the ball's
/// velocity by `velocityReducer` (1 leaves it as it is).
class RotatingCircle : public Component {
 public:
  float velocityReducer = 1.0f;

  void OnCollisionEnter2D(const Collision2D& collision) override;

  static void Describe(ComponentType<RotatingCircle>& type) {
    type.Field("velocityReducer", &RotatingCircle::velocityReducer);
  }
};

}  // namespace bw
