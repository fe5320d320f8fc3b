#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/AppLifecycle.h"
#include "app/AppOptions.h"
#include "app/AppServices.h"
#include "app/GameWideContext.h"
#include "app/InsetSafeArea.h"
#include "app/ScriptedInput.h"
#include "platform/backend/Backends.h"
#include "platform/backend/IRenderBackend.h"
#include "platform/backend/IWindowBackend.h"
#include "platform/di/Context.h"
#include "platform/di/InjectorTable.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteCache.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scenes/SceneLoader.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/UiSystem.h"
#include "replay/Replay.h"
#include "replay/ReplayPlayer.h"

namespace bw {

/// The running game: the engine, the drawing target (a window, an offscreen image, or nothing
/// in a headless run without a picture), the render system, the sprites, the devices and
/// services, the scene files with their container, and the pointer input (from the device or
/// a script). `Run` is the whole life of the process; tests drive the same steps.
class App : private IFrameDevice {
 public:
  static constexpr int kExitOk = 0;
  /// The device failed: no display, a picture that cannot be written, no game assets found.
  static constexpr int kExitDeviceFailure = 1;
  /// The input was wrong: an unknown scene, a broken script or replay.
  static constexpr int kExitBadInput = 2;
  /// A replay played to its end without reaching the goal.
  static constexpr int kExitReplayNotCompleted = 3;
  /// Seconds a headless replay goes on after the goal, so the level finishes and saves.
  static constexpr float kReplayAfterGoalSeconds = 1.0f;
  static constexpr int kDefaultFrameRate = 60;
  /// The window's icon, an asset path.
  static constexpr const char* kWindowIcon = "icons/Window.png";

  explicit App(AppOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  /// Opens the drawing target, reads the script, loads the scene and runs frames until the
  /// window closes or the frame count is reached; then writes the screenshot if one was asked
  /// for. Returns the process exit code and logs why when it is not 0.
  int Run();

  /// Opens the drawing target the options ask for. False (logged) when it cannot; a window
  /// that cannot open falls back to an offscreen image when a screenshot is asked for.
  bool OpenDevice();
  /// Replaces the active scene with the one named: a scene file of the build order (or any file
  /// under assets/scenes), or the built-in test scene. A scene that does not load is logged
  /// and changes nothing.
  bool LoadScene(const std::string& name);
  /// One frame: the scripted actions due, the device's events, the engine's frame, drawing and
  /// pacing in a window. False when the game should end (the window was closed).
  bool StepFrame();
  /// Draws the last frame into a PNG. False (logged) without a drawing target or on failure.
  bool SaveScreenshot(const std::string& path);
  /// Loads the replay's level and plays the replay back from the next frame on, every frame one
  /// physics step, pointers from the device ignored until it is done. `source` names the
  /// replay in errors. False, logged and with nothing started, when the level does not load or
  /// does not fit the replay.
  bool StartReplay(Replay replay, const std::string& source = "replay");
  /// The replay being played back, or null.
  ReplayPlayer* Replaying() const { return _replay.get(); }
  /// True once a headless playback should end: the goal is reached and the level has had time
  /// to finish, or the last action lies the options' wait behind (longer when the recorded run
  /// ended later than that), or the level is gone.
  bool ReplayFinished() const;

  const AppOptions& Options() const { return _options; }
  Engine& GetEngine() { return _engine; }
  RenderSystem& Render() { return _render; }
  UiSystem& Ui() { return _ui; }
  SpriteCache& Sprites() { return _sprites; }
  ScriptedInput& Script() { return _script; }
  ComponentRegistry& Registry() { return _registry; }
  di::InjectorTable& Injectors() { return _injectors; }
  /// The container of everything game-wide; each scene's own container falls back to it.
  di::Context& GameContext() { return _gameWide->Context(); }
  GameWideContext& GameWide() { return *_gameWide; }
  SceneManager& Scenes() { return *_scenes; }
  SceneLoader& Loader() { return *_loader; }
  InputSystem& Input() { return _input; }
  AppServices& Devices() { return *_devices; }
  /// Who hears the scripted actions; by default they are logged. Null restores the default.
  void SetScriptListener(IScriptListener* listener);
  /// Who else hears pointers and system requests from the window (the app itself always does).
  void SetDeviceListener(IDeviceEventListener* listener) { _deviceListener = listener; }
  /// The drawing target, or null in a headless run without a picture.
  IRenderBackend* Backend() const { return _backend.get(); }
  /// The window, or null when the game runs without one.
  IWindowBackend* Window() const { return _window; }
  /// What the app does when it is sent away, when it quits and on the player's keys.
  AppLifecycle& Lifecycle() { return _lifecycle; }
  /// The screen's part the UI keeps clear of.
  InsetSafeArea& SafeAreaSource() { return _safeArea; }

 private:
  class PointerScriptListener;
  class MainCameraView;
  class DeviceEvents;

  void PrepareScene(Scene& scene);
  WindowOptions WindowToOpen();
  // The frame's device side: the script's and the replay's actions, the window's events and the
  // pointers in; the drawn frame out to the window.
  bool ReadInput() override;
  void Draw() override;
  void PaceFrame(std::chrono::steady_clock::time_point frameStart);
  int RunReplay();

  AppOptions _options;
  InsetSafeArea _safeArea;
  Engine _engine;
  RenderSystem _render;
  SpriteCache _sprites;
  UiSystem _ui;
  std::unique_ptr<AppServices> _devices;
  ComponentRegistry _registry;
  di::InjectorTable _injectors;
  std::unique_ptr<SceneLoader> _loader;
  std::unique_ptr<SceneManager> _scenes;
  std::optional<GameWideContext> _gameWide;
  std::unique_ptr<MainCameraView> _view;
  InputSystem _input;
  ScriptedPointer _pointer;
  ScriptedInput _script;
  std::unique_ptr<PointerScriptListener> _pointerListener;
  std::unique_ptr<DeviceEvents> _deviceEvents;
  AppLifecycle _lifecycle{*this};
  IScriptListener* _scriptListener;
  IDeviceEventListener* _deviceListener = nullptr;
  std::unique_ptr<ReplayPlayer> _replay;
  std::unique_ptr<IRenderBackend> _backend;
  IWindowBackend* _window = nullptr;
  std::chrono::steady_clock::time_point _lastFrameStart{};
  bool _firstFrame = true;
};

}  // namespace bw
