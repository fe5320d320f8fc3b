#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "levelcheck/LevelSession.h"

namespace bw {

/// The whole game as a level-check session: headless, in a data folder of its own that goes
/// with the session.
class AppLevelSession : public ILevelSession {
 public:
  /// `prepare` runs on the fresh game before any scene loads (a test adds its scene files).
  explicit AppLevelSession(AppOptions options, const std::function<void(App&)>& prepare = {});
  ~AppLevelSession() override;

  /// A factory making one such session per run; the shape, when given, replaces the options'
  /// width and height.
  static SessionFactory Factory(AppOptions options, std::function<void(App&)> prepare = {});

  SceneLoad LoadScene(const std::string& name) override;
  void StepFrame() override { _app->StepFrame(); }
  Scene* ActiveScene() override;
  std::vector<std::string> BuildOrder() override { return _app->Scenes().Order().Names(); }

 private:
  std::filesystem::path _folder;
  std::unique_ptr<App> _app;
};

}  // namespace bw
