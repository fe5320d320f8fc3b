#pragma once

#include "platform/backend/DeviceEvent.h"

namespace bw {

class App;
class GameManager;

/// The game lives like a phone app. Going to the background, losing the window's focus or
/// minimising it pauses a level in play (the pause panel is what the player finds on return)
/// and saves progress, settings and the visit's replay; coming back resumes nothing by itself.
/// Back (Esc, or the phone's button) closes the shop or the settings, opens and closes the pause
/// panel in a level and goes back from Level Selection; R plays the level again; F11 turns
/// fullscreen on and off.
class AppLifecycle {
 public:
  /// The preference keys of the window's last place and size, in points.
  static constexpr const char* kWindowXKey = "WindowX";
  static constexpr const char* kWindowYKey = "WindowY";
  static constexpr const char* kWindowWidthKey = "WindowWidth";
  static constexpr const char* kWindowHeightKey = "WindowHeight";

  explicit AppLifecycle(App& app) : _app(app) {}

  /// Acts on the system's and the keys' events; the rest is left to others.
  void OnDeviceEvent(const DeviceEvent& event);
  /// Pauses a level in play (it hears so at its next update, so the pause panel is there when
  /// the player comes back), and saves everything the player would hate to lose.
  void GoAway();
  /// What Back does where the player is.
  void Back();
  /// Plays the level again; anywhere else nothing happens.
  void Restart();
  /// Saves progress, settings and the replay of the visit, and the window's place.
  void SaveAll();

 private:
  App& _app;
  const GameManager* _pauseAskedOf = nullptr;
  long _pauseAskedAt = -1;
};

}  // namespace bw
