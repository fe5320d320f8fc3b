#pragma once

#include "screens/TopInsetLayout.h"

namespace bw {

/// On a display with a top inset (a notch, a status bar), stretches its object's rect
/// transform over the display's safe area, once, when it is created. Displays whose only
/// insets are at the bottom or the sides keep the layout of the scene. Its parent must cover
/// the whole canvas.
class SafeAreaFitter : public TopInsetLayout {
 protected:
  void OnTopInset(RectTransform& rt, const Canvas& canvas) override;
};

}  // namespace bw
