#include "level-play/GameStatusManager.h"

#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/IHaptics.h"
#include "services/AppReviewer.h"

namespace bw {
namespace {

constexpr const char* kSoundEnabled = "SoundEnabled";
constexpr const char* kVibrationEnabled = "VibrationEnabled";

}  // namespace

void GameStatusManager::Inject(di::Optional<AdsManager> adsManager, AppReviewer& appReviewer,
                               di::Optional<GameCenterManager> gameCenterManager,
                               PreferenceStore& preferences, di::Optional<SceneManager> scenes,
                               di::Optional<IHaptics> haptics) {
  _adsManager = adsManager;
  _appReviewer = &appReviewer;
  _gameCenterManager = gameCenterManager;
  _preferences = &preferences;
  _scenes = scenes;
  _haptics = haptics;
}

void GameStatusManager::Awake() {
  // Only a first start lacks the keys; a player's own choice (vibration off, say) stays.
  if (_preferences && (!_preferences->HasKey(kSoundEnabled) || !_preferences->HasKey(kVibrationEnabled))) {
    _preferences->SetInt(kSoundEnabled, 1);
    _preferences->SetInt(kVibrationEnabled, 1);
    _preferences->Save();
  }
  if (Engine* engine = GetEngine()) engine->GetTime().SetTargetFrameRate(kTargetFrameRate);
}

void GameStatusManager::OnEnable() {
  if (_listening || !_scenes) return;
  _listening = true;
  // Registered for the rest of the run; the watch only guards a status destroyed first in tests.
  _scenes->AddSceneLoadedListener([this, watch = Watch()](Scene& scene) {
    if (watch.Alive()) OnSceneLoaded(scene);
  });
}

void GameStatusManager::AddLevelPassed(const std::string&, float, bool) { ++LevelsPassed; }

void GameStatusManager::OnSceneLoaded(Scene&) {
  if (LevelsPassed == kLevelsBeforeReview && !_askedForReview) {
    _askedForReview = true;
    if (_appReviewer) _appReviewer->Review();
  }
}

void GameStatusManager::FakeVibration() {
  if (_haptics) _haptics->Vibrate();
}

void GameStatusManager::CheckForAchievements(const std::string&, bool) {}

void GameStatusManager::CheckForPastAchievements() {}

}  // namespace bw
