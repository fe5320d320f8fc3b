#pragma once

#include <cstdint>

#include "platform/core/Vec2.h"

namespace bw {

enum class EDeviceEvent {
  /// The player closed the window or the system asks the game to end.
  Quit,
  PointerDown,
  PointerMove,
  PointerUp,
  /// The system took the finger away (a call, a system gesture).
  PointerCancel,
  /// The drawing target changed size; the new size is in `size`.
  Resized,
  /// The game is about to be hidden (sent to the background, or its window minimised); what
  /// must not be lost is saved now.
  Background,
  Foreground,
  /// The window no longer takes the player's input: another window is in front.
  FocusLost,
  /// The player pressed one of the game's keys (`key`); held keys do not repeat.
  Key,
};

/// The keys a desktop player has, and the phone's back button.
enum class EDeviceKey {
  /// Esc, or the phone's Back button.
  Back,
  /// R: the level again.
  Restart,
  /// F11: fullscreen on and off.
  Fullscreen,
};

/// One thing the device reports. Pointer positions are in drawing-target pixels (origin at the
/// top-left, y down), already scaled on high-density displays; the mouse is pointer 0, each
/// finger gets its own id for as long as it is down. Times are seconds on a clock that never
/// goes backwards.
struct DeviceEvent {
  EDeviceEvent type = EDeviceEvent::Quit;
  std::int64_t pointerId = 0;
  Vec2 position{};
  Vec2 size{};
  EDeviceKey key = EDeviceKey::Back;
  double time = 0.0;
};

/// Hears what the device reports, during `IWindowBackend::PollEvents`.
class IDeviceEventListener {
 public:
  virtual ~IDeviceEventListener() = default;
  virtual void OnDeviceEvent(const DeviceEvent& event) = 0;
};

}  // namespace bw
