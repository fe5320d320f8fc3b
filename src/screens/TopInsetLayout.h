#pragma once

#include "platform/scene/Component.h"

namespace bw {

class Canvas;
class RectTransform;

/// The common part of the components that change a layout on a display with a top inset (a
/// notch, a status bar): they act once, when created, or, for an object made before its canvas
/// knows the screen (a panel loaded at start-up), as soon as it does. Its object must carry a
/// rect transform under a canvas.
class TopInsetLayout : public Component {
 protected:
  void Awake() override { Place(); }
  void LateUpdate() override {
    if (!_placed) Place();
  }
  /// Called once, on a display with a top inset only.
  virtual void OnTopInset(RectTransform& rt, const Canvas& canvas) = 0;

 private:
  void Place();
  bool _placed = false;
};

}  // namespace bw
