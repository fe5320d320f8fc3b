#pragma once

#include "platform/core/Vec2.h"
#include "platform/scene/Component.h"

namespace bw {

class Canvas;
class RectTransform;

/// Keeps its object's rect transform on the screen's safe area: anchors on the safe area's
/// corners as fractions of the canvas, no offsets. Its parent must cover the whole canvas (it
/// is normally a direct child of the canvas). Applied every late update and when enabled, so
/// it follows rotations and resizes.
class SafeArea : public Component {
 public:
  /// Sets the anchors now.
  void Apply();

  /// The corners of the canvas's safe area as fractions of the canvas, from the bottom-left:
  /// where anchors go to cover it.
  static void Anchors(const Canvas& canvas, Vec2& anchorMin, Vec2& anchorMax);
  /// True when the canvas's screen hides something at its top: a notch, a status bar.
  static bool HasTopInset(const Canvas& canvas);

 protected:
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
};

}  // namespace bw
