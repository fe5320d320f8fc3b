#pragma once

#include "platform/scene/Component.h"

namespace bw {

/// On a display with a top inset (a notch, a status bar), stretches its object's rect
/// transform over the display's safe area, once, when it is created. Displays whose only
/// insets are at the bottom or the sides keep the layout of the scene. Its parent must cover
/// the whole canvas.
class SafeAreaFitter : public Component {
 protected:
  void Awake() override { Place(); }
  /// An object made before its canvas knows the screen (a panel loaded at start-up) is placed
  /// as soon as it does.
  void LateUpdate() override {
    if (!_placed) Place();
  }

 private:
  void Place();
  bool _placed = false;
};

}  // namespace bw
