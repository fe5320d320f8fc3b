#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/App.h"
#include "hints/LevelCheck.h"

namespace bw {

/// The whole game as a level-check session: headless, in a data folder of its own that goes
/// with the session. Header-only on purpose: the game library does not contain the app, so only
/// what links the app (the level-check tool, the tests) includes this.
class AppLevelSession : public ILevelSession {
 public:
  /// `prepare` runs on the fresh game before any scene loads (a test adds its scene files).
  explicit AppLevelSession(AppOptions options, const std::function<void(App&)>& prepare = {})
      : _folder(FreshFolder()) {
    options.headless = true;
    options.dataDir = _folder.string();
    options.screenshotPath.clear();
    options.scriptPath.clear();
    _app = std::make_unique<App>(options);
    if (prepare) prepare(*_app);
  }
  ~AppLevelSession() override {
    _app.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }

  /// A factory making one such session per run.
  static LevelCheck::SessionFactory Factory(AppOptions options, std::function<void(App&)> prepare = {}) {
    return [options, prepare] { return std::make_unique<AppLevelSession>(options, prepare); };
  }

  bool LoadScene(const std::string& name) override { return _app->LoadScene(name); }
  void StepFrame() override { _app->StepFrame(); }
  Scene* ActiveScene() override { return _app->GetEngine().ActiveScene(); }
  std::vector<std::string> BuildOrder() override { return _app->Scenes().Order().Names(); }

 private:
  // Made here and now, so no other session (another check running beside this one, in this
  // process or another) ever shares it: creating a folder that exists fails.
  static std::filesystem::path FreshFolder() {
    static std::random_device seed;
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
      std::filesystem::path folder =
          base / ("bw-levelcheck-" + std::to_string(seed()) + "-" + std::to_string(counter++));
      if (std::filesystem::create_directory(folder)) return folder;
    }
  }

  std::filesystem::path _folder;
  std::unique_ptr<App> _app;
};

}  // namespace bw
