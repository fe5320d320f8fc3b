#include "level-play/GameStatusManager.h"

#include <set>
#include <sstream>

#include "level-play/AchievementRules.h"
#include "persistence/DataCtrl.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/IHaptics.h"
#include "services/Achievements.h"
#include "services/AppReviewer.h"
#include "services/GameCenterManager.h"

namespace bw {
namespace {

constexpr const char* kSoundEnabled = "SoundEnabled";
constexpr const char* kVibrationEnabled = "VibrationEnabled";
// What the achievements need that the save does not hold, kept with the preferences.
constexpr const char* kPiecesUsed = "AchievementPiecesUsed";
constexpr const char* kStarStreak = "AchievementStarStreak";
constexpr const char* kSparedPiece = "AchievementSparedPiece";

std::set<EDraggableType> ReadKinds(const std::string& list) {
  std::set<EDraggableType> kinds;
  std::istringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    for (const auto& [kind, name] : EnumNames<EDraggableType>::kEntries)
      if (name == item) kinds.insert(kind);
  }
  return kinds;
}

std::string WriteKinds(const std::set<EDraggableType>& kinds) {
  std::string list;
  for (const auto& [kind, name] : EnumNames<EDraggableType>::kEntries) {
    if (!kinds.count(kind)) continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  return list;
}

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
  // Balls are bought, watched for and visited for between levels: the collection is looked at
  // again on the way to the next screen.
  Report(false);
}

void GameStatusManager::FakeVibration() {
  if (_haptics) _haptics->Vibrate();
}

void GameStatusManager::Start() {
  // The player is signed in at every start (offline, the local profile); what was earned
  // before, on this device or in an older build, is reported once that succeeds.
  if (!_gameCenterManager) return;
  _signedIn = _gameCenterManager->OnSignedIn().Subscribe([this] { CheckForPastAchievements(); });
  _gameCenterManager->Authenticate();
}

void GameStatusManager::CheckForAchievements(const std::string&, bool starGranted, const LevelRun& run) {
  if (_preferences && !run.skipped) {
    const bool clean = starGranted && run.tries == 1;
    _preferences->SetInt(kStarStreak, clean ? _preferences->GetInt(kStarStreak, 0) + 1 : 0);
    std::set<EDraggableType> kinds = ReadKinds(_preferences->GetString(kPiecesUsed));
    kinds.insert(run.piecesUsed.begin(), run.piecesUsed.end());
    _preferences->SetString(kPiecesUsed, WriteKinds(kinds));
    if (static_cast<int>(run.piecesUsed.size()) < run.trayEntries) _preferences->SetInt(kSparedPiece, 1);
    _preferences->Save();
  } else if (_preferences) {
    // A skip breaks the run of stars.
    _preferences->SetInt(kStarStreak, 0);
  }
  Report(false);
}

void GameStatusManager::CheckForPastAchievements() { Report(true); }

void GameStatusManager::Report(bool all) {
  if (!_gameCenterManager || !_gameCenterManager->userLoggedIn || !DataCtrl::instance) return;
  AchievementFacts facts;
  facts.levelCount = _scenes ? LevelCount(_scenes->Order().Names()) : 0;
  facts.skinCount = skinCount;
  if (_preferences) {
    facts.kindsUsed = ReadKinds(_preferences->GetString(kPiecesUsed));
    facts.streak = _preferences->GetInt(kStarStreak, 0);
    facts.sparedAPiece = _preferences->GetInt(kSparedPiece, 0) == 1;
  }
  const Data& data = DataCtrl::instance->data;
  for (const auto& [id, progress] : facts.Progress(data)) {
    auto it = _reported.find(id);
    const bool moved = it == _reported.end() ? progress > 0.0 : it->second != progress;
    if (!all && !moved) continue;
    if (all && progress <= 0.0) continue;
    _reported[id] = progress;
    _gameCenterManager->UnlockAchievement(id, progress);
  }
  const long stars = AchievementFacts::StarsEarned(data);
  if (all || stars != _reportedStars) {
    _reportedStars = stars;
    _gameCenterManager->SaveScore(stars, Achievements::TotalStarsLeaderboard);
  }
}

}  // namespace bw
