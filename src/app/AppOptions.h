#pragma once

#include <string>
#include <vector>

#include "app/InsetSafeArea.h"

namespace bw {

/// How the game runs, as the command line or a test sets it up.
struct AppOptions {
  /// No window, audio or display; frames of exactly one physics step.
  bool headless = false;
  /// The scene to open: the splash, which goes on to the home screen.
  std::string scene = "Splash";
  /// Frames to run before ending; below zero runs until the window closes. Headless runs need
  /// a count.
  int frames = -1;
  /// When set, the last frame is drawn into this PNG.
  std::string screenshotPath;
  /// Overrides the per-user data folder.
  std::string dataDir;
  /// The window's size in points, and the picture's size in pixels when there is no window.
  int width = 540;
  int height = 960;
  /// The window takes its size and place from the last session (kept in the preferences), or
  /// else the largest 9:16 size of at most 90 % of the display's usable height; `width` and
  /// `height` are then not used. What the command line asks for when no size is given.
  bool windowFromDisplay = false;
  /// Parts of the screen the UI keeps clear of, in reference pixels: none on a desktop; set to
  /// simulate a phone's notch and bars.
  SafeAreaInsets safeArea;
  /// Scripted taps, drags and turns (see ScriptedInput).
  std::string scriptPath;
  /// A replay to play back (see ReplayFile): its level opens instead of `scene`, and every frame
  /// is one physics step, windowed too.
  std::string replayPath;
  /// Headless playback ends once the last action lies this many seconds of steps behind (or
  /// the goal is reached).
  float replayWaitSeconds = 15.0f;
  std::string assetsDir = BALLWORKS_ASSETS_DIR;
  /// When not empty, replaces the build order of assets/build-order.json (tests, tools).
  std::vector<std::string> buildOrder;
};

}  // namespace bw
