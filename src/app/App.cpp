#include "app/App.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "app/GameComponents.h"
#include "app/TestScene.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLibrary.h"
#include "platform/backend/AssetFiles.h"
#include "platform/backend/Backends.h"
#include "platform/backend/ImageFile.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scenes/BuildOrder.h"
#include "replay/ReplayFile.h"

namespace bw {
namespace {

// Options that name no assets folder get the one the game finds by itself.
AppOptions WithAssetsFolder(AppOptions options) {
  if (options.assetsDir.empty()) {
    std::string error;
    if (auto root = AssetFiles::FindRoot({}, &error))
      options.assetsDir = root->string();
    else
      Log::Error(error);
  }
  return options;
}

}  // namespace

// Scripted taps, drags and turns become pointer events at their frames, in world units seen
// through the camera of that moment.
class App::PointerScriptListener : public IScriptListener {
 public:
  explicit PointerScriptListener(ScriptedPointer& pointer) : _pointer(pointer) {}
  void OnScriptCommand(const ScriptCommand& c) override {
    char line[160];
    switch (c.action) {
      case EScriptAction::Tap:
        _pointer.TapWorld(c.point, c.frame, c.holdFrames);
        std::snprintf(line, sizeof line, "script, frame %ld: tap at (%.2f, %.2f)", c.frame, c.point.x,
                      c.point.y);
        break;
      case EScriptAction::Drag:
        _pointer.DragWorld(c.point, c.to, c.frame, c.frames);
        std::snprintf(line, sizeof line, "script, frame %ld: drag from (%.2f, %.2f) to (%.2f, %.2f)", c.frame,
                      c.point.x, c.point.y, c.to.x, c.to.y);
        break;
      case EScriptAction::Turn:
        _pointer.TurnWorld(c.point, c.radius, c.fromDegrees, c.toDegrees, c.frame, c.frames);
        std::snprintf(line, sizeof line,
                      "script, frame %ld: turn about (%.2f, %.2f) from %.1f to %.1f degrees", c.frame,
                      c.point.x, c.point.y, c.fromDegrees, c.toDegrees);
        break;
    }
    Log::Info(line);
  }

 private:
  ScriptedPointer& _pointer;
};

// Pointers see the board through whichever camera is the main one now.
class App::MainCameraView : public IScreenToWorld {
 public:
  explicit MainCameraView(RenderSystem& render) : _render(render) {}
  Vec2 ScreenToWorld(Vec2 screenPx) const override {
    Camera* camera = _render.MainCamera();
    return camera ? camera->ScreenToWorldPoint(screenPx) : screenPx;
  }
  Vec2 WorldToScreen(Vec2 world) const override {
    Camera* camera = _render.MainCamera();
    return camera ? camera->WorldToScreenPoint(world) : world;
  }

 private:
  RenderSystem& _render;
};

// The window's events: pointers go to the input system; going away, quitting and the player's
// keys go to the app's life cycle.
class App::DeviceEvents : public IDeviceEventListener {
 public:
  explicit DeviceEvents(App& app) : _app(app) {}
  void OnDeviceEvent(const DeviceEvent& e) override {
    switch (e.type) {
      case EDeviceEvent::PointerDown:
      case EDeviceEvent::PointerMove:
      case EDeviceEvent::PointerUp:
      case EDeviceEvent::PointerCancel: {
        // A replay being played is the recorded player's: the viewer's pointers wait.
        if (_app._replay && _app._replay->Attached() && !_app.ReplayFinished()) break;
        static constexpr EPointerPhase kPhases[] = {EPointerPhase::Down, EPointerPhase::Move,
                                                    EPointerPhase::Up, EPointerPhase::Cancel};
        PointerEvent pointer;
        pointer.phase = kPhases[static_cast<int>(e.type) - static_cast<int>(EDeviceEvent::PointerDown)];
        pointer.pointerId = static_cast<PointerId>(e.pointerId);
        pointer.screen = e.position;
        pointer.time = e.time;
        _app._input.Push(pointer);
        break;
      }
      case EDeviceEvent::Resized:
        _app._render.SetScreenSize({static_cast<int>(e.size.x), static_cast<int>(e.size.y)});
        break;
      case EDeviceEvent::Background:
      case EDeviceEvent::FocusLost:
      case EDeviceEvent::Quit:
      case EDeviceEvent::Key:
        _app._lifecycle.OnDeviceEvent(e);
        break;
      case EDeviceEvent::Foreground:
        break;
    }
    if (_app._deviceListener) _app._deviceListener->OnDeviceEvent(e);
  }

 private:
  App& _app;
};

App::App(AppOptions options)
    : _options(WithAssetsFolder(std::move(options))),
      _safeArea(_options.safeArea),
      _render(_engine),
      _sprites(_options.assetsDir + "/sprites"),
      _ui(_engine, _render, _options.assetsDir),
      _devices(std::make_unique<AppServices>(_options, _engine)),
      _view(std::make_unique<MainCameraView>(_render)),
      _input(_engine),
      _pointer(_view.get()),
      _pointerListener(std::make_unique<PointerScriptListener>(_pointer)),
      _deviceEvents(std::make_unique<DeviceEvents>(*this)),
      _scriptListener(_pointerListener.get()) {
  _render.SetScreenSize({_options.width, _options.height});
  // The game draws only on a backend (its window, or the screenshot's picture), and a frame with
  // one always builds its draw list; a headless run without a picture never reads it.
  _render.SetHeadlessDrawList(false);
  _ui.SetSafeAreaSource(&_safeArea);
  _input.SetView(_view.get());
  _devices->Services().Sprites = &_sprites;
  _input.AddSource(_pointer);

  AnimatorControllerLibrary::Shared().SetRoot(_options.assetsDir, "assets");
  RegisterGameComponents(_registry, _injectors);
  _loader = std::make_unique<SceneLoader>(_registry, _options.assetsDir);
  _loader->Provide(_sprites);
  _loader->Provide(_registry);
  _loader->Provide(*_devices->Services().Clips);

  BuildOrder order;
  try {
    order =
        _options.buildOrder.empty() ? BuildOrder::Load(_options.assetsDir) : BuildOrder(_options.buildOrder);
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
  _scenes = std::make_unique<SceneManager>(_engine, *_loader, std::move(order));
  _scenes->SetScenePrepared([this](Scene& scene) { PrepareScene(scene); });
  _devices->Services().Scenes = _scenes.get();

  GameWideContext::Setup setup = GameWideContext::Setup::FromAssets(_options.assetsDir);
  setup.dataFolder = _devices->Folder();
  setup.preferences = &_devices->Prefs();
  setup.scenes = _scenes.get();
  setup.services = &_devices->Services();
  _gameWide.emplace(GameWideContext::Build(_engine, _injectors, std::move(setup)));
  di::Context& game = _gameWide->Context();
  game.BindInstance(_registry);
  game.BindInstance(*_loader);
  game.BindInstance(*_scenes);

  // The screens of the local stand-ins for the outside services live as long as the game.
  try {
    _engine.LastingScene().Adopt(_loader->LoadPrefab("Overlays/LocalServices"));
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
}

App::~App() {
  // Scenes go before the devices and services they use, and textures belong to the backend:
  // the render system lets go of them first.
  _engine.SetActiveScene(std::make_unique<Scene>("Closing"));
  _render.SetBackend(nullptr);
}

void App::SetScriptListener(IScriptListener* listener) {
  _scriptListener = listener ? listener : _pointerListener.get();
}

void App::PrepareScene(Scene& scene) {
  scene.AddSystem<PhysicsWorld>();
  _render.PrepareScene(scene);
  _ui.Refresh();
  // Controllers are read while the scene loads, not in the frame a panel first appears.
  std::vector<Animator*> animators;
  for (std::size_t i = 0; i < scene.RootCount(); ++i) scene.Root(i)->GetComponentsInChildren(animators, true);
  for (const Animator* animator : animators) animator->Preload();
  auto& context = scene.AddSystem<di::Context>(scene.Name(), GameContext());
  context.BuildFor(scene);
}

bool App::OpenDevice() {
  std::string error;
  if (!_options.headless) {
    if (auto opened = Backends::OpenWindow(WindowToOpen(), &error)) {
      _window = opened.get();
      _backend = std::move(opened);
      _render.SetBackend(_backend.get());
      // Touch distances (a tap's slack, a drag's start) are real centimetres on the display.
      float ppi = _window->PixelsPerInch();
      _input.SetScreenDpi(ppi > 0.0f ? ppi : InputSystem::kDefaultDpi);
      return true;
    }
    if (_options.screenshotPath.empty()) {
      Log::Error(error);
      return false;
    }
    Log::Warning(error + "; drawing the screenshot offscreen instead");
  }
  if (_options.screenshotPath.empty()) return true;
  _backend = Backends::CreateOffscreen(_options.width, _options.height, &error);
  if (!_backend) {
    Log::Error(error);
    return false;
  }
  _render.SetBackend(_backend.get());
  return true;
}

WindowOptions App::WindowToOpen() {
  WindowOptions window;
  window.width = _options.width;
  window.height = _options.height;
  window.iconFile = AssetFiles(_options.assetsDir).PathOf(kWindowIcon).string();
  if (!_options.windowFromDisplay) return window;
  window.fitDisplay = true;
  PreferenceStore& prefs = _devices->Prefs();
  if (prefs.HasKey(AppLifecycle::kWindowWidthKey) && prefs.HasKey(AppLifecycle::kWindowHeightKey)) {
    window.width = prefs.GetInt(AppLifecycle::kWindowWidthKey);
    window.height = prefs.GetInt(AppLifecycle::kWindowHeightKey);
    if (prefs.HasKey(AppLifecycle::kWindowXKey) && prefs.HasKey(AppLifecycle::kWindowYKey)) {
      window.x = prefs.GetInt(AppLifecycle::kWindowXKey);
      window.y = prefs.GetInt(AppLifecycle::kWindowYKey);
    }
  } else {
    window.width = window.height = 0;
  }
  return window;
}

bool App::LoadScene(const std::string& name) {
  if (name == TestScene::kName) {
    Scene& scene = _engine.SetActiveScene(std::make_unique<Scene>(name));
    TestScene::Build(scene, _sprites);
    PrepareScene(scene);
    scene.StartScene();
    return true;
  }
  try {
    std::unique_ptr<Scene> scene = _loader->LoadScene(name, _scenes->Order().IndexOf(name));
    Scene& active = _engine.SetActiveScene(std::move(scene));
    PrepareScene(active);
    active.StartScene();
    return true;
  } catch (const std::exception& e) {
    Log::Error(e.what());
    return false;
  }
}

bool App::StepFrame() {
  auto frameStart = std::chrono::steady_clock::now();
  float seconds = Time::kFixedDeltaTime;
  // A window runs on the wall clock; everything else on the fixed step, so runs repeat. A
  // replay keeps to the fixed step in a window too, or its actions would miss their steps.
  if (_window && !_firstFrame && !_replay)
    seconds = std::chrono::duration<float>(frameStart - _lastFrameStart).count();
  if (!_engine.Frame(seconds, this)) return false;
  _lastFrameStart = frameStart;
  _firstFrame = false;
  if (_window) PaceFrame(frameStart);
  return true;
}

bool App::ReadInput() {
  _script.DeliverDue(_engine.GetTime().FrameCount(), *_scriptListener);
  if (_replay) _replay->BeforeFrame();
  if (_window) {
    _window->PollEvents(_deviceEvents.get());
    if (_window->QuitRequested()) return false;
  }
  _input.Process();
  return true;
}

void App::Draw() {
  if (!_window) return;
  _render.DrawFrame();
  _window->Present();
}

void App::PaceFrame(std::chrono::steady_clock::time_point frameStart) {
#ifdef __EMSCRIPTEN__
  // The browser calls each frame on its own display clock; waiting here would only spin.
  (void)frameStart;
#else
  // Drivers without a display claim vsync and do not wait, so the deadline is always kept; after
  // a present that really waited for the display it has passed already and costs nothing.
  int fps = _engine.GetTime().TargetFrameRate();
  if (fps <= 0) fps = kDefaultFrameRate;
  std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 std::chrono::duration<double>(1.0 / fps)));
#endif
}

bool App::SaveScreenshot(const std::string& path) {
  if (!_backend) {
    Log::Error(path + ": nothing draws in this run, so there is no picture to save");
    return false;
  }
  // A window's last picture is gone once presented: draw the last frame again.
  _render.DrawFrame();
  Image picture;
  if (!_backend->ReadPixels(picture)) return false;
  std::string error;
  if (!SaveImageFile(picture, path, &error)) {
    Log::Error(error);
    return false;
  }
  return true;
}

bool App::StartReplay(Replay replay, const std::string& source) {
  _replay.reset();
  if (!LoadScene(replay.level)) {
    Log::Error(source + ": level: the level \"" + replay.level + "\" does not load");
    return false;
  }
  auto player = std::make_unique<ReplayPlayer>(std::move(replay));
  std::string error;
  if (!player->Attach(*_engine.ActiveScene(), source, &error)) {
    Log::Error(error);
    return false;
  }
  _replay = std::move(player);
  return true;
}

bool App::ReplayFinished() const {
  if (!_replay) return false;
  if (!_replay->Attached()) return true;
  // Every frame of a replay is one step long.
  constexpr float kFramesPerSecond = 1.0f / Time::kFixedDeltaTime;
  const long afterGoal = static_cast<long>(kReplayAfterGoalSeconds * kFramesPerSecond);
  if (_replay->Completed()) return _replay->FramesSinceGoal() >= afterGoal;
  long wait = static_cast<long>(_options.replayWaitSeconds * kFramesPerSecond);
  // A recorded run that went on longer after its last action is given its time.
  const Replay& replay = _replay->GetReplay();
  if (replay.result) {
    long last = replay.actions.empty() ? 0 : replay.actions.back().tick;
    wait = std::max(wait, replay.result->tick - last + afterGoal);
  }
  return _replay->ActionsDone() && _replay->FramesSinceLastAction() >= wait;
}

int App::RunReplay() {
  std::string error;
  std::optional<Replay> replay = ReplayFile::Load(_options.replayPath, &error);
  if (!replay) {
    Log::Error(error);
    return kExitBadInput;
  }
  if (!OpenDevice()) return kExitDeviceFailure;
  if (!StartReplay(std::move(*replay), _options.replayPath)) return kExitBadInput;
  bool told = false;
  for (long frame = 0; _options.frames < 0 || frame < _options.frames; ++frame) {
    if (!StepFrame()) break;
    if (!ReplayFinished()) continue;
    if (!told) {
      std::printf("%s\n", _replay->Describe().c_str());
      std::fflush(stdout);
      told = true;
    }
    // A window stays open on the finished level for the viewer; a headless run is done.
    if (!_window) break;
  }
  if (!told) std::printf("%s\n", _replay->Describe().c_str());
  const bool completed = _replay->Completed();
  _devices->Prefs().Save();
  if (!_options.screenshotPath.empty() && !SaveScreenshot(_options.screenshotPath)) return kExitDeviceFailure;
  return completed ? kExitOk : kExitReplayNotCompleted;
}

int App::Run() {
  if (!_options.replayPath.empty()) return RunReplay();
  if (!_options.scriptPath.empty()) {
    std::string error;
    if (!_script.LoadFile(_options.scriptPath, &error)) {
      Log::Error(error);
      return kExitBadInput;
    }
  }
  if (!OpenDevice()) return kExitDeviceFailure;
  if (!LoadScene(_options.scene)) return kExitBadInput;
  for (long frame = 0; _options.frames < 0 || frame < _options.frames; ++frame) {
    if (!StepFrame()) break;
  }
  // A player's window keeps what it had and where it stood, however the run ended.
  if (_window) _lifecycle.SaveAll();
  _devices->Prefs().Save();
  if (!_options.screenshotPath.empty() && !SaveScreenshot(_options.screenshotPath)) return kExitDeviceFailure;
  return kExitOk;
}

}  // namespace bw
