#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/IRenderBackend.h"
#include "platform/backend/IWindowBackend.h"

namespace bw {

class IAudioDevice;
class IHaptics;
class IUrlOpener;

/// How the game's window opens. The size is in points; on a high-density display the drawing
/// target has more pixels.
struct WindowOptions {
  /// A window position that lets the display centre the window.
  static constexpr int kCentered = -1;

  std::string title = "Ballworks";
  int width = 540;
  int height = 960;
  int x = kCentered;
  int y = kCentered;
  /// When set, a size or place that does not fit the display's usable area is made to fit;
  /// a size of 0 asks for the largest 9:16 window of at most 90 % of its usable height.
  bool fitDisplay = false;
  bool resizable = true;
  bool vsync = true;
};

/// Makes the device's drawing targets. Both return null, and fill `error` when given, when the
/// device cannot provide one.
class Backends {
 public:
  /// A window on the display (needs a display, or SDL_VIDEODRIVER=dummy). Falls back to
  /// software drawing when no accelerated renderer is available.
  static std::unique_ptr<IWindowBackend> OpenWindow(const WindowOptions& options,
                                                    std::string* error = nullptr);
  /// An image in memory drawn in software: no window, no display, no video device.
  static std::unique_ptr<IRenderBackend> CreateOffscreen(int width, int height, std::string* error = nullptr);

  /// The device's sound output; one that cannot open stays silent and says so once.
  static std::unique_ptr<IAudioDevice> OpenAudio();
  /// Rumble where the device has it; nothing happens otherwise.
  static std::unique_ptr<IHaptics> OpenHaptics();
  /// Hands checked web addresses to the system's browser.
  static std::unique_ptr<IUrlOpener> OpenUrlOpener();
  /// The device's per-user folder for the game's files, or empty when it has none.
  static std::string UserDataFolder();
  /// Sends the game's log lines to the platform's log (SDL's: standard error on a desktop, the
  /// system log on a phone).
  static void UsePlatformLog();
  /// The player's languages, most wanted first ("de-AT", "en"); empty when unknown.
  static std::vector<std::string> PreferredLocales();
};

}  // namespace bw
