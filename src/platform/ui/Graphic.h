#pragma once

#include "platform/animation/IColorTarget.h"
#include "platform/core/Color.h"
#include "platform/input/IHitTarget.h"
#include "platform/scene/Component.h"

namespace bw {

class RectTransform;
class UiPainter;

/// The base of what a canvas shows (images, texts): a colour, and a rectangle — the object's
/// `RectTransform`, which it needs — that touches land on. A graphic with `raycastTarget` on
/// takes the touches that land on it and blocks whatever lies behind it, the board included,
/// unless a canvas group above it stops blocking raycasts. Graphics are drawn in the order of a
/// depth-first walk of their canvas, so later siblings cover earlier ones, as touches expect.
class Graphic : public Component, public IHitTarget, public IColorTarget {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  /// The object's rect transform, or null when it has none (then nothing is drawn or hit).
  RectTransform* GetRectTransform() const;
  /// `color`, with the alpha of the canvas groups above and any button tint over it.
  Color EffectiveColor() const;
  /// Puts the graphic on the screen. Must not change the scene.
  virtual void Paint(UiPainter& painter) const = 0;

  EHitSpace HitSpace() const override { return EHitSpace::Screen; }
  bool HitTest(Vec2 screen) const override;
  Vec2 HitPivot() const override;
  /// The canvas's sorting order, so that a canvas on top takes touches first.
  int HitOrder() const override;
  bool BlocksPointers() const override { return raycastTarget; }

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

 protected:
  ComponentRoster* RosterOf(Engine& engine) final;
};

}  // namespace bw
