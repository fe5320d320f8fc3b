#include "app/App.h"

#include <cstdio>
#include <thread>

#include "app/TestScene.h"
#include "app/UiLayer.h"
#include "platform/backend/Backends.h"
#include "platform/backend/ImageFile.h"
#include "platform/core/Log.h"

namespace bw {

class App::LoggingScriptListener : public IScriptListener {
 public:
  void OnScriptCommand(const ScriptCommand& c) override {
    char line[160];
    switch (c.action) {
      case EScriptAction::Tap:
        std::snprintf(line, sizeof line, "script, frame %ld: tap at (%.2f, %.2f)", c.frame, c.point.x,
                      c.point.y);
        break;
      case EScriptAction::Drag:
        std::snprintf(line, sizeof line, "script, frame %ld: drag from (%.2f, %.2f) to (%.2f, %.2f)", c.frame,
                      c.point.x, c.point.y, c.to.x, c.to.y);
        break;
      case EScriptAction::Turn:
        std::snprintf(line, sizeof line,
                      "script, frame %ld: turn about (%.2f, %.2f) from %.1f to %.1f degrees", c.frame,
                      c.point.x, c.point.y, c.fromDegrees, c.toDegrees);
        break;
    }
    Log::Info(line);
  }
};

App::App(AppOptions options)
    : _options(std::move(options)),
      _render(_engine),
      _sprites(_options.assetsDir + "/sprites"),
      _loggingListener(std::make_unique<LoggingScriptListener>()),
      _scriptListener(_loggingListener.get()) {
  _render.SetScreenSize({_options.width, _options.height});
}

App::~App() {
  // Textures belong to the backend: the render system lets go of them first, and the scenes
  // go before the device they were drawn on.
  _render.SetBackend(nullptr);
}

void App::SetScriptListener(IScriptListener* listener) {
  _scriptListener = listener ? listener : _loggingListener.get();
}

bool App::OpenDevice() {
  std::string error;
  if (!_options.headless) {
    WindowOptions window;
    window.width = _options.width;
    window.height = _options.height;
    if (auto opened = Backends::OpenWindow(window, &error)) {
      _window = opened.get();
      _backend = std::move(opened);
      _render.SetBackend(_backend.get());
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

bool App::LoadScene(const std::string& name) {
  if (!_ui) _ui = std::make_unique<UiLayer>(_engine, _render, _sprites, _options.assetsDir);
  std::unique_ptr<Scene> loaded;
  if (_ui->HasSceneFile(name)) {
    loaded = _ui->LoadSceneFile(name);
    if (!loaded) return false;
  } else if (name != TestScene::kName) {
    Log::Error("there is no scene named \"" + name + "\" (no file assets/scenes/" + name +
               ".json); built in: " + TestScene::kName);
    return false;
  }
  const bool builtIn = !loaded;
  Scene& scene = _engine.SetActiveScene(builtIn ? std::make_unique<Scene>(name) : std::move(loaded));
  if (builtIn) TestScene::Build(scene, _sprites);
  _render.PrepareScene(scene);
  _ui->Ui().Refresh();
  scene.StartScene();
  return true;
}

bool App::StepFrame() {
  auto frameStart = std::chrono::steady_clock::now();
  _script.DeliverDue(_engine.GetTime().FrameCount(), *_scriptListener);
  if (_window) {
    _window->PollEvents(_deviceListener);
    if (_window->QuitRequested()) return false;
  }

  float seconds = Time::kFixedDeltaTime;
  // A window runs on the wall clock; everything else on the fixed step, so runs repeat.
  if (_window && !_firstFrame) seconds = std::chrono::duration<float>(frameStart - _lastFrameStart).count();
  _lastFrameStart = frameStart;
  _firstFrame = false;
  _engine.Frame(seconds);

  if (_window) {
    _render.DrawFrame();
    _window->Present();
    PaceFrame(frameStart);
  }
  return true;
}

void App::PaceFrame(std::chrono::steady_clock::time_point frameStart) {
  // Drivers without a display claim vsync and do not wait, so the deadline is always kept; after
  // a present that really waited for the display it has passed already and costs nothing.
  int fps = _engine.GetTime().TargetFrameRate();
  if (fps <= 0) fps = kDefaultFrameRate;
  std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 std::chrono::duration<double>(1.0 / fps)));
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

int App::Run() {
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
  if (!_options.screenshotPath.empty() && !SaveScreenshot(_options.screenshotPath)) return kExitDeviceFailure;
  return kExitOk;
}

}  // namespace bw
