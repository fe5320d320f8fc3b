#pragma once

#include "platform/backend/IRenderBackend.h"
#include "platform/core/Rect.h"

namespace bw {

/// Where on the screen nothing is hidden by a notch, rounded corners or system bars. The app
/// sets the window's; tests set a fake.
class ISafeAreaSource {
 public:
  virtual ~ISafeAreaSource() = default;
  /// The safe area of a `screen`-sized drawing target, in its pixels from the bottom-left
  /// corner, y up: `y + height` is its top edge, which equals the screen's height on a display
  /// with no inset at the top. Must lie within the screen.
  virtual Rect SafeArea(PixelSize screen) const = 0;
};

}  // namespace bw
