/*
 * Turns button calls into scene loads, looking up the scene manager on each call and loading
 * nothing when there is none. Reloading, loading by name and moving on set the time scale back to
 * 1 before they ask for the scene.
 */
#include "screens/SceneChanger.h"

#include "level-play/GameManager.h"
#include "persistence/DataCtrl.h"
#include "platform/runtime/Engine.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/PlatformServices.h"

namespace bw {
namespace {

SceneManager* ScenesOf(const Component& c) {
  PlatformServices* services = ServicesOf(c);
  return services ? services->Scenes : nullptr;
}

void ResumeTime(const Component& c) {
  if (Engine* engine = c.GetEngine()) engine->GetTime().SetTimeScale(1.0f);
}

}  // namespace

void SceneChanger::ReloadScene() {
  ResumeTime(*this);
  if (SceneManager* scenes = ScenesOf(*this)) scenes->LoadScene(scenes->ActiveSceneBuildIndex());
}

void SceneChanger::LoadScene(const std::string& sceneName) {
  ResumeTime(*this);
  if (SceneManager* scenes = ScenesOf(*this)) scenes->LoadScene(sceneName);
}

void SceneChanger::LoadNextScene() {
  ResumeTime(*this);
  SceneManager* scenes = ScenesOf(*this);
  if (!scenes) return;
  int next = scenes->ActiveSceneBuildIndex() + 1;
  // With 10 scenes, index 8 leads to 9, and 9 leads to 1.
  scenes->LoadScene(next < scenes->SceneCount() ? next : 1);
}

void SceneChanger::LoadLastLevel() {
  SceneManager* scenes = ScenesOf(*this);
  if (!scenes || !DataCtrl::instance || DataCtrl::instance->data.UnlockedLevels.empty()) return;
  // Takes the end of the list, so the order of unlocking decides, not the highest number; the
  // check for an empty list above is needed because back() requires an element.
  scenes->LoadScene(DataCtrl::instance->data.UnlockedLevels.back());
}

void SceneChanger::SkipLevel() {
  if (_gameManager && _gameManager->Watch().Alive()) _gameManager->SkipLevel("Unknown");
}

}  // namespace bw
