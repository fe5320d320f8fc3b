#pragma once

#include "platform/input/IHitTarget.h"
#include "platform/scene/Component.h"

namespace bw {

enum class EHitShape { Circle, Box };

/// A plain hit target: a circle or a box. In world space the shape lies in the object's own
/// space (it moves, turns and scales with the object; a non-uniform scale stretches a circle
/// into an ellipse) and turns about the object's position. In screen space it stands in for a
/// UI rectangle: `center` and the sizes are screen pixels, independent of the transform.
class HitArea : public Component, public IHitTarget {
 public:
  EHitSpace space = EHitSpace::World;
  EHitShape shape = EHitShape::Circle;
  Vec2 center{};
  float radius = 0.5f;
  Vec2 size{1.0f, 1.0f};
  int order = 0;
  bool blocksPointers = false;

  EHitSpace HitSpace() const override { return space; }
  bool HitTest(Vec2 point) const override;
  Vec2 HitPivot() const override;
  int HitOrder() const override { return order; }
  bool BlocksPointers() const override { return blocksPointers; }
};

}  // namespace bw
