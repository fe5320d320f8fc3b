/*
 * Opens a window with an SDL renderer, holds the two together and turns SDL's event queue into
 * device events for a listener. Open does the work that can fail, in the order video system,
 * window, renderer, and undoes the finished steps when a later one fails; the constructor takes
 * over the results. PollEvents drives Translate, which also refreshes the remembered placement on
 * moves and size changes. Pointer positions are reported in pixels of the drawing target, while
 * window sizes and the placement stay in window points.
 */
#include "platform/backend/sdl/SdlWindowBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace bw {
namespace {

// The same mask starts and stops the subsystems, so SDL's count of users for each one stays
// balanced.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// Gives back this window's share of the subsystems, and shuts SDL down completely only when no
// other part of the program still has a subsystem running.
void StopVideo() {
  SDL_QuitSubSystem(kSubsystems);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

double Seconds(Uint32 ticks) { return ticks / 1000.0; }

// Most a window may take of the display's usable height when it picks its own size.
constexpr double kLargestShareOfHeight = 0.9;

// Makes the window's size and place fit the usable area of the display it will open on (the
// first one when the place is left to the display or lies on none).
void FitDisplay(WindowOptions& o) {
  // Display 0 stands unless the asked corner lies inside another one's bounds; if bounds overlap,
  // the last match wins.
  int display = 0;
  if (o.x != WindowOptions::kCentered && o.y != WindowOptions::kCentered) {
    SDL_Point corner{o.x, o.y};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) display = i;
    }
  }
  SDL_Rect usable;
  // Without a usable area the options stay exactly as they came in.
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const int largestHeight = static_cast<int>(usable.h * kLargestShareOfHeight);
  // One missing dimension replaces both, giving an upright 9:16 window. With 1040 usable points of
  // height, the height becomes 936 and the width 936 * 9 / 16 = 526, rounded down.
  if (o.width <= 0 || o.height <= 0) {
    o.height = largestHeight;
    o.width = o.height * 9 / 16;
  }
  o.width = std::clamp(o.width, 1, usable.w);
  o.height = std::clamp(o.height, 1, usable.h);
  if (o.x == WindowOptions::kCentered || o.y == WindowOptions::kCentered) return;
  // The size is clamped first, so the upper limit here can't fall below the lower one, which
  // std::clamp requires. On a usable area from 0 to 1920, a 526 wide window asked for at x = 1800
  // moves to 1394.
  o.x = std::clamp(o.x, usable.x, usable.x + usable.w - o.width);
  o.y = std::clamp(o.y, usable.y, usable.y + usable.h - o.height);
}

int WindowPosition(int value) { return value == WindowOptions::kCentered ? SDL_WINDOWPOS_CENTERED : value; }

}  // namespace

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Open(const WindowOptions& asked, std::string* error) {
  WindowOptions options = asked;
  // Reads SDL's last error, so it has to run before any cleanup call that could replace that text.
  // The null it returns converts to the empty pointer Open gives back.
  auto fail = [error](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  // Phones hold the game upright; touches must not arrive a second time as mouse clicks.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The phone's Back button comes to the game as a key instead of ending it.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // SDL reads this when a texture is created, so it must be set before the first one is made.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(kSubsystems) != 0) return fail("cannot start the display");
  // Asking for display bounds needs the video system running, hence after the init above.
  if (options.fitDisplay) FitDisplay(options);

  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), WindowPosition(options.x),
                                        WindowPosition(options.y), options.width, options.height, flags);
  if (!window) {
    auto result = fail("cannot open a " + std::to_string(options.width) + "x" +
                       std::to_string(options.height) + " window");
    StopVideo();
    return result;
  }
  if (!options.iconFile.empty()) {
    // The title bar and the task bar show the game's icon; a missing picture costs only that.
    if (SDL_Surface* icon = IMG_Load(options.iconFile.c_str())) {
      // SDL keeps its own copy of the picture, so the surface can be freed straight away.
      SDL_SetWindowIcon(window, icon);
      SDL_FreeSurface(icon);
    } else {
      Log::Warning(options.iconFile + ": cannot read the window icon: " + IMG_GetError());
    }
  }
  Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, rendererFlags);
  // The fallback asks for no vsync, whatever the options say.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    auto result = fail("cannot draw in the window");
    // The window goes before the video system it belongs to, and the error text was already taken
    // above.
    SDL_DestroyWindow(window);
    StopVideo();
    return result;
  }
  SDL_RendererInfo info{};
  // Reports what the renderer really got, which may differ from what was asked for.
  bool vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  int pixelWidth = 0, pixelHeight = 0;
  SDL_GetRendererOutputSize(renderer, &pixelWidth, &pixelHeight);
  Log::Info(std::string("window ") + std::to_string(options.width) + "x" + std::to_string(options.height) +
            " points, " + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) +
            " pixels, drawn by " + (info.name ? info.name : "?") + " on " + SDL_GetCurrentVideoDriver() +
            (vsync ? ", vsync" : ""));
  // The constructor is private, so std::make_unique can't call it. From here SdlRenderer owns the
  // renderer.
  return std::unique_ptr<SdlWindowBackend>(
      new SdlWindowBackend(window, std::make_unique<SdlRenderer>(renderer), vsync));
}

SdlWindowBackend::SdlWindowBackend(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer, bool vsync)
    : _window(window), _renderer(std::move(renderer)), _vsync(vsync) {
  // Gives Placement an answer before the first move or resize event arrives.
  RememberPlacement();
}

// Skips fullscreen and minimized states, so the stored rectangle remains the last ordinary one and
// can be used to restore the window.
void SdlWindowBackend::RememberPlacement() {
  if (Fullscreen() || (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0) return;
  SDL_GetWindowPosition(_window, &_placement.x, &_placement.y);
  SDL_GetWindowSize(_window, &_placement.width, &_placement.height);
}

WindowPlacement SdlWindowBackend::Placement() const { return _placement; }

// Returns 0 when the display or its density is unknown. A display of 110 dots per inch with a 400
// point wide window drawn on 800 pixels gives 110 * 2 = 220.
float SdlWindowBackend::PixelsPerInch() const {
  int display = SDL_GetWindowDisplayIndex(_window);
  float diagonal = 0.0f;
  if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0.0f))
    return 0.0f;
  // The display counts its own pixels; on a high-density window the drawing target has more.
  PixelSize points = WindowSize();
  PixelSize pixels = OutputSize();
  float density = points.width > 0 ? static_cast<float>(pixels.width) / points.width : 1.0f;
  return diagonal * density;
}

bool SdlWindowBackend::Fullscreen() const {
  // The desktop flag contains the plain fullscreen bit, so this test matches both kinds of
  // fullscreen.
  return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindowBackend::SetFullscreen(bool fullscreen) {
  if (fullscreen == Fullscreen()) return;
  // Must come before the switch, since RememberPlacement ignores a window that is already
  // fullscreen.
  if (fullscreen) RememberPlacement();
  if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Error(std::string("cannot change to ") + (fullscreen ? "fullscreen" : "a window") + ": " +
               SDL_GetError());
}

SdlWindowBackend::~SdlWindowBackend() {
  // The renderer draws into the window, so it is released first; left to the member's own
  // destructor, it would go after the window and SDL's video system.
  _renderer.reset();
  SDL_DestroyWindow(_window);
  StopVideo();
}

PixelSize SdlWindowBackend::WindowSize() const {
  PixelSize size;
  SDL_GetWindowSize(_window, &size.width, &size.height);
  return size;
}

// Scales each axis by target pixels per window point: on a 400x700 window drawn at 800x1400, (100,
// 50) becomes (200, 100). A zero window size falls back to a scale of 1.
Vec2 SdlWindowBackend::PointsToPixels(float x, float y) const {
  PixelSize points = WindowSize();
  PixelSize pixels = OutputSize();
  float sx = points.width > 0 ? static_cast<float>(pixels.width) / points.width : 1.0f;
  float sy = points.height > 0 ? static_cast<float>(pixels.height) / points.height : 1.0f;
  return {x * sx, y * sy};
}

bool SdlWindowBackend::Translate(const SDL_Event& event, DeviceEvent& out) {
  // Clears what an earlier event left, since PollEvents reuses one object for the whole queue.
  out = DeviceEvent{};
  out.time = Seconds(event.common.timestamp);
  switch (event.type) {
    case SDL_QUIT:
      out.type = EDeviceEvent::Quit;
      return true;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        out.type = EDeviceEvent::Quit;
        return true;
      }
      if (event.window.event == SDL_WINDOWEVENT_MOVED) {
        // A move matters only to the stored placement, so the listener hears nothing of it.
        RememberPlacement();
        return false;
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        out.type = EDeviceEvent::FocusLost;
        return true;
      }
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        out.type = EDeviceEvent::Background;
        return true;
      }
      if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
        out.type = EDeviceEvent::Foreground;
        return true;
      }
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        RememberPlacement();
        // The event itself carries window points; listeners get the size of the drawing target
        // instead.
        PixelSize size = OutputSize();
        out.type = EDeviceEvent::Resized;
        out.size = {static_cast<float>(size.width), static_cast<float>(size.height)};
        return true;
      }
      return false;
    case SDL_APP_WILLENTERBACKGROUND:
      out.type = EDeviceEvent::Background;
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      out.type = EDeviceEvent::Foreground;
      return true;
    case SDL_KEYDOWN:
      // A held key counts once, at the first press.
      if (event.key.repeat != 0) return false;
      out.type = EDeviceEvent::Key;
      switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          out.key = EDeviceKey::Back;
          return true;
        case SDLK_r:
          out.key = EDeviceKey::Restart;
          return true;
        case SDLK_F11:
          out.key = EDeviceKey::Fullscreen;
          return true;
        default:
          return false;
      }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Drops mouse events that SDL made from touches, a second guard beside the hint set in Open.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      out.type = event.type == SDL_MOUSEBUTTONDOWN ? EDeviceEvent::PointerDown : EDeviceEvent::PointerUp;
      out.position = PointsToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      return true;
    case SDL_MOUSEMOTION:
      // Motion counts only while the left button is held; plain hovering is not reported.
      if (event.motion.which == SDL_TOUCH_MOUSEID || (event.motion.state & SDL_BUTTON_LMASK) == 0)
        return false;
      out.type = EDeviceEvent::PointerMove;
      out.position = PointsToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      PixelSize size = OutputSize();
      out.type = event.type == SDL_FINGERDOWN ? EDeviceEvent::PointerDown
                 : event.type == SDL_FINGERUP ? EDeviceEvent::PointerUp
                                              : EDeviceEvent::PointerMove;
      // The mouse is pointer 0; fingers count from 1.
      out.pointerId = static_cast<std::int64_t>(event.tfinger.fingerId) + 1;
      // SDL gives finger positions as fractions of the window, so they scale straight to pixels:
      // 0.25 across an 800 pixel target is 200.
      out.position = {event.tfinger.x * size.width, event.tfinger.y * size.height};
      return true;
    }
    default:
      return false;
  }
}

// Empties the whole queue on each call, even with a null listener, so the quit request and the
// placement are still recorded.
void SdlWindowBackend::PollEvents(IDeviceEventListener* listener) {
  SDL_Event event;
  DeviceEvent translated;
  while (SDL_PollEvent(&event)) {
    if (!Translate(event, translated)) continue;
    if (translated.type == EDeviceEvent::Quit) {
      // A close and the quit that follows it are one request.
      if (_quitRequested) continue;
      // Set before the listener is called, so QuitRequested already answers true inside its
      // callback.
      _quitRequested = true;
    }
    if (listener) listener->OnDeviceEvent(translated);
  }
}

}  // namespace bw
