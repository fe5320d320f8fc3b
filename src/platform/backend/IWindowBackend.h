#pragma once

#include "platform/backend/DeviceEvent.h"
#include "platform/backend/IRenderBackend.h"

namespace bw {

/// A window on a display: a drawing target that also reports the player's pointers and the
/// system's requests.
class IWindowBackend : public IRenderBackend {
 public:
  /// Delivers every pending device event to `listener` (which may be null: the events are
  /// dropped, except that a quit request is still remembered). Call once a frame, before the
  /// frame runs.
  virtual void PollEvents(IDeviceEventListener* listener) = 0;
  /// True once the player or the system asked the game to end.
  virtual bool QuitRequested() const = 0;
  /// True when the renderer was made to wait for the display's refresh. Drivers without a
  /// display say so without waiting: a frame loop must not rely on it for pacing.
  virtual bool VsyncActive() const = 0;
  /// The window's size in points, which input from the desktop is measured in before scaling.
  virtual PixelSize WindowSize() const = 0;
};

}  // namespace bw
