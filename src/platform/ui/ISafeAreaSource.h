#pragma once

#include "platform/backend/IRenderBackend.h"
#include "platform/core/Rect.h"

namespace bw {

/// Where on the screen nothing is hidden by a notch, rounded corners or system bars. The app
/// sets the window's; tests set a fake.
class ISafeAreaSource {
 public:
  virtual ~ISafeAreaSource() = default;
  /// The safe area of a `screen`-sized drawing target, in its pixels, top-left origin, y down
  /// (`y` is the top edge). Must lie within the screen.
  virtual Rect SafeArea(PixelSize screen) const = 0;
};

}  // namespace bw
