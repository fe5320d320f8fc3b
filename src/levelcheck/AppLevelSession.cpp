#include "levelcheck/AppLevelSession.h"

#include <atomic>
#include <random>

#include "platform/core/Log.h"
#include "platform/scenes/SceneLoader.h"

namespace bw {
namespace {

// Made here and now, so no other session (another check running beside this one, in this
// process or another) ever shares it: creating a folder that exists fails.
std::filesystem::path FreshFolder() {
  static std::random_device seed;
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (;;) {
    std::filesystem::path folder =
        base / ("bw-levelcheck-" + std::to_string(seed()) + "-" + std::to_string(counter++));
    if (std::filesystem::create_directory(folder)) return folder;
  }
}

}  // namespace

AppLevelSession::AppLevelSession(AppOptions options, const std::function<void(App&)>& prepare)
    : _folder(FreshFolder()) {
  options.headless = true;
  options.dataDir = _folder.string();
  options.screenshotPath.clear();
  options.scriptPath.clear();
  _app = std::make_unique<App>(options);
  if (prepare) prepare(*_app);
}

AppLevelSession::~AppLevelSession() {
  _app.reset();
  std::error_code ignored;
  std::filesystem::remove_all(_folder, ignored);
}

SessionFactory AppLevelSession::Factory(AppOptions options, std::function<void(App&)> prepare) {
  return [options, prepare](const ScreenShape& shape) {
    AppOptions shaped = options;
    if (shape.width > 0 && shape.height > 0) {
      shaped.width = shape.width;
      shaped.height = shape.height;
    }
    return std::make_unique<AppLevelSession>(shaped, prepare);
  };
}

SceneLoad AppLevelSession::LoadScene(const std::string& name) {
  SceneLoad load;
  {
    CapturedLog log;
    load.loaded = _app->LoadScene(name);
    for (const CapturedLog::Line& line : log.Lines())
      if (line.level == LogLevel::Error) load.error += (load.error.empty() ? "" : "; ") + line.text;
  }
  if (!load.loaded) {
    // The loader names the scene file it looked for when there is none.
    load.missing = load.error.find(SceneLoader::ScenePath(name)) != std::string::npos &&
                   load.error.find("no such scene file") != std::string::npos;
    if (load.error.empty()) load.error = "the scene \"" + name + "\" does not load";
  }
  return load;
}

Scene* AppLevelSession::ActiveScene() { return _app->GetEngine().ActiveScene(); }

}  // namespace bw
