#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "app/App.h"
#include "level-play/GameManager.h"
#include "persistence/DataCtrl.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Log.h"

namespace bw::test {

// The whole game, headless, on a level written in the test: the real container, the real
// level shell prefabs, a fresh data folder, and frames of exactly one physics step.
class LevelHarness {
 public:
  explicit LevelHarness(std::vector<std::string> buildOrder = {"Splash", "Home", "LevelSelection", "7", "8"},
                        int width = 540, int height = 960)
      : _folder(ScratchFolder("bw-level")) {
    std::filesystem::remove_all(_folder);
    AppOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.dataDir = _folder.string();
    options.buildOrder = std::move(buildOrder);
    app = std::make_unique<App>(options);
  }
  ~LevelHarness() {
    app.reset();
    std::filesystem::remove_all(_folder);
  }

  // Loads a level made of the level shell, `elements` (JSON objects, comma-separated) and the
  // controller's limits.
  bool Load(const std::string& name, const std::string& elements, int maxTries = 2, float maxDuration = 60,
            float maxGameDuration = 10) {
    std::string scene = R"({"objects": [
      {"name": "Shell", "prefab": "LevelShell", "overrides": {"GameManager": {"components": {"GameManager": {
        "levelSettings": {"MaxTries": )" +
                        std::to_string(maxTries) + R"(, "MaxDuration": )" + std::to_string(maxDuration) +
                        R"(}, "maxGameDuration": )" + std::to_string(maxGameDuration) + R"(}}}}})" +
                        (elements.empty() ? "" : ",\n" + elements) + "\n]}";
    app->Loader().AddFile("scenes/" + name + ".json", scene);
    if (!app->LoadScene(name)) return false;
    game = app->GetEngine().ActiveScene()->Find("Shell/GameManager")->GetComponent<GameManager>();
    return game != nullptr;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->StepFrame();
  }
  // Runs until `done` holds or `limit` frames have passed; true when it held.
  template <typename F>
  bool FramesUntil(F done, int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      app->StepFrame();
    }
    return done();
  }
  GameObject* Ball() const {
    GameObject* pool = app->GetEngine().ActiveScene()->Find("BallPool");
    if (!pool) return nullptr;
    for (std::size_t i = 0; i < pool->ChildCount(); ++i)
      if (pool->Child(i)->ActiveSelf()) return pool->Child(i);
    return nullptr;
  }
  Data& Save() { return DataCtrl::instance->data; }
  const std::filesystem::path& Folder() const { return _folder; }

  std::unique_ptr<App> app;
  GameManager* game = nullptr;

 private:
  std::filesystem::path _folder;
};

/// The ball in play: the scene's object tagged "Ball".
inline GameObject* FindBall(LevelHarness& level) {
  return level.app->GetEngine().ActiveScene()->FindWithTag("Ball");
}

/// Whether a list of the save (levels, balls) holds `value`.
inline bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace bw::test
