#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "app/App.h"
#include "persistence/DataCtrl.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace bw::test {

// The whole game, headless, on the real screen scenes, with a fresh data folder and frames of
// exactly 1/60 s. Levels "1" to "3" are empty scenes, so that pressing a level opens something.
class ScreenHarness {
 public:
  explicit ScreenHarness(std::vector<std::string> buildOrder = {"Splash", "Home", "LevelSelection", "1", "2",
                                                                "3"})
      : _folder(ScratchFolder("bw-screens")) {
    std::filesystem::remove_all(_folder);
    AppOptions options;
    options.headless = true;
    options.dataDir = _folder.string();
    options.buildOrder = std::move(buildOrder);
    app = std::make_unique<App>(options);
    for (const char* level : {"1", "2", "3"})
      app->Loader().AddFile(std::string("scenes/") + level + ".json", R"({"objects": [{"name": "Level"}]})");
  }
  ~ScreenHarness() {
    app.reset();
    std::filesystem::remove_all(_folder);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->StepFrame();
  }
  // Frames of `seconds` of game time, rounded to whole frames.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
  std::string Active() { return app->Scenes().ActiveSceneName(); }
  GameObject* Find(const std::string& path) { return app->GetEngine().ActiveScene()->Find(path); }
  template <typename T>
  T* Get(const std::string& path) {
    GameObject* object = Find(path);
    return object ? object->GetComponent<T>() : nullptr;
  }
  // Clicks a button as a tap would.
  void Press(const std::string& path) {
    Button* button = Get<Button>(path);
    ASSERT_NE(button, nullptr) << path;
    button->Press();
  }
  // Home with the settings panel opened through its button.
  static constexpr const char* kSettingsPanel = "Canvas/SettingsPanel";
  void OpenSettings() {
    ASSERT_TRUE(app->LoadScene("Home"));
    Frames(2);
    Press("Canvas/SafeArea/BottomBar/SettingsButton");
    Frames(1);
    ASSERT_TRUE(Find(kSettingsPanel)->ActiveSelf());
  }
  PreferenceStore& Prefs() { return app->Devices().Prefs(); }
  RecordingAudioDevice& Audio() {
    return static_cast<RecordingAudioDevice&>(*app->Devices().Services().Audio);
  }
  Data& Save() { return DataCtrl::instance->data; }
  const std::filesystem::path& Folder() const { return _folder; }

  std::unique_ptr<App> app;

 private:
  std::filesystem::path _folder;
};

}  // namespace bw::test
