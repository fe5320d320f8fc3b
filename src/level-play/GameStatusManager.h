#pragma once

#include <string>

#include "platform/di/Optional.h"
#include "platform/scene/Component.h"

namespace bw {

class AdsManager;
class AppReviewer;
class GameCenterManager;
class IHaptics;
class PreferenceStore;
class Scene;
class SceneManager;

/// The status kept across scenes for one run of the game: it turns sound and vibration on at the
/// very first start, sets the frame-rate target, counts the levels finished since the game
/// started and asks once per run for a store review after the eighth. Nothing of it is saved:
/// every run counts from 0 again.
class GameStatusManager : public Component {
 public:
  static constexpr int kTargetFrameRate = 60;
  /// The review is asked for at the first scene load at which exactly this many levels are done.
  static constexpr int kLevelsBeforeReview = 8;

  /// Levels finished in this run, skipped ones included.
  int LevelsPassed = 0;

  /// The scene manager is absent only in tests that drive `OnSceneLoaded` themselves.
  void Inject(di::Optional<AdsManager> adsManager, AppReviewer& appReviewer,
              di::Optional<GameCenterManager> gameCenterManager, PreferenceStore& preferences,
              di::Optional<SceneManager> scenes, di::Optional<IHaptics> haptics);

  /// Counts one finished level; the arguments have no other effect.
  void AddLevelPassed(const std::string& levelName, float time, bool starGranted);
  /// After every scene load: the once-per-run review check.
  void OnSceneLoaded(Scene& scene);
  /// The platform's default short vibration; no game code calls it.
  void FakeVibration();

  /// Hooks for awarding achievements; the game awards none yet, so they do nothing.
  void CheckForAchievements(const std::string& levelName, bool starGranted);
  void CheckForPastAchievements();

  bool AskedForReview() const { return _askedForReview; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  AdsManager* _adsManager = nullptr;
  AppReviewer* _appReviewer = nullptr;
  GameCenterManager* _gameCenterManager = nullptr;
  PreferenceStore* _preferences = nullptr;
  SceneManager* _scenes = nullptr;
  IHaptics* _haptics = nullptr;
  bool _askedForReview = false;
  bool _listening = false;
};

}  // namespace bw
