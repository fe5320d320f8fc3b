#pragma once

#include <map>
#include <string>
#include <vector>

#include "level-play/EDraggableType.h"
#include "platform/di/Optional.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"

namespace bw {

class AdsManager;
class AppReviewer;
class GameCenterManager;
class IHaptics;
class PreferenceStore;
class Scene;
class SceneManager;

/// What a finished level's last run did, for the achievements.
struct LevelRun {
  bool skipped = false;
  int tries = 1;
  /// The tray's entries, and the kinds of the pieces put out of them onto the board.
  int trayEntries = 0;
  std::vector<EDraggableType> piecesUsed;
};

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
  /// After every scene load: the once-per-run review check, and the achievements that moved.
  void OnSceneLoaded(Scene& scene);
  /// The platform's default short vibration; no game code calls it.
  void FakeVibration();

  /// How many balls there are to collect; set by whoever knows the skins.
  int skinCount = 0;

  /// After each completed level (the save already holds it): updates the run's facts and
  /// reports the achievements that moved, and the total of stars to the leaderboard.
  void CheckForAchievements(const std::string& levelName, bool starGranted, const LevelRun& run = LevelRun());
  /// After sign-in: reports every achievement the save and the kept facts have earned so far,
  /// and the total of stars.
  void CheckForPastAchievements();
  /// Reports the achievements that moved since the last report (a ball bought, say).
  void ReportAchievements() { Report(false); }

  bool AskedForReview() const { return _askedForReview; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  AdsManager* _adsManager = nullptr;
  AppReviewer* _appReviewer = nullptr;
  GameCenterManager* _gameCenterManager = nullptr;
  PreferenceStore* _preferences = nullptr;
  SceneManager* _scenes = nullptr;
  IHaptics* _haptics = nullptr;
  bool _askedForReview = false;
  // What was last reported, so a report is sent only when something moved.
  std::map<std::string, double> _reported;
  long _reportedStars = -1;
  rx::Disposable _signedIn;

  void Report(bool all);
  bool _listening = false;
};

}  // namespace bw
