#pragma once

#include "platform/backend/DeviceEvent.h"
#include "platform/backend/IRenderBackend.h"

namespace bw {

/// A window's place on the desktop, in points.
struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  constexpr bool operator==(const WindowPlacement&) const = default;
};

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
  /// Where the window stands on the desktop, in points, when it is neither fullscreen nor
  /// minimised (the last such place otherwise).
  virtual WindowPlacement Placement() const = 0;
  /// Drawing-target pixels per inch of the display the window is on; 0 when the display does
  /// not say.
  virtual float PixelsPerInch() const = 0;
  virtual bool Fullscreen() const = 0;
  /// Fills the display (at its own resolution), or goes back to the window's last place.
  virtual void SetFullscreen(bool fullscreen) = 0;
};

}  // namespace bw
