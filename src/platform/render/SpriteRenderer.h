#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/animation/IColorTarget.h"
#include "platform/core/Color.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace bw {

/// Draws a sprite at its object's pose, tinted by `color` (alpha included), optionally
/// mirrored about the pivot. With no sprite it fills `shape`, `shapeSize` units large and
/// centred on the object, with `color` — a stand-in for pictures not drawn yet and for tests.
class SpriteRenderer : public Renderer, public IColorTarget {
 public:
  std::shared_ptr<const Sprite> sprite;
  Color color = Color::White();
  /// Animations key the tint.
  Color GetColor() const override { return color; }
  void SetColor(Color value) override { color = value; }
  bool flipX = false;
  bool flipY = false;
  EShape shape = EShape::None;
  Vec2 shapeSize{1.0f, 1.0f};

  /// The picture's rectangle in its object's local units, before mirroring.
  Rect LocalRect() const;
  /// Where the picture's top-left, top-right, bottom-right and bottom-left corners are in the
  /// world.
  std::array<Vec2, 4> WorldCorners() const;

  bool HasGeometry() const override { return sprite || shape != EShape::None; }
  Rect WorldBounds() const override;
  void AppendDrawItems(DrawList& list) const override;

 private:
  /// The corners and their box as last worked out, and what they were worked out from: a
  /// picture that did not move, turn or change is not placed again.
  struct Placed {
    std::uint64_t worldVersion = 0;
    std::uint64_t sprite = 0;
    EShape shape = EShape::None;
    Vec2 shapeSize{};
    bool flipX = false;
    bool flipY = false;
    bool valid = false;
    std::array<Vec2, 4> corners{};
    Rect bounds;
  };
  const Placed& Place() const;
  mutable Placed _placed;
};

}  // namespace bw
