/*
 * Runs one level from the first ball to the saved result. Start spawns the ball and listens on the
 * signal bus; StartGame opens a run and its timer, and ObstacleHit ends a lost one and counts the
 * try. The goal signal and SkipLevel both lead to CompleteLevel, which decides the star, saves,
 * shows the panel and reports to the status manager and the analytics. Tries and elapsed time add
 * up over the whole level and are not reset between runs.
 */
#include "level-play/GameManager.h"

#include <algorithm>
#include <cctype>

#include "level-play/GameStatusManager.h"
#include "level-play/ITrayEntry.h"
#include "level-play/Signals.h"
#include "persistence/DataCtrl.h"
#include "persistence/GamePrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/runtime/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/Guarded.h"
#include "platform/services/PlatformServices.h"
#include "services/AnalyticsEvents.h"

namespace bw {
namespace {

// Update can go on adding to _timePassed during this wait, so a longer delay also raises the time
// CheckStars compares.
constexpr float kCompletionDelay = 0.5f;

// The ranges of twenty opened by unlocking their first level.
const char* RangeOpenedBy(const std::string& level) {
  if (level == "21") return "21-40";
  if (level == "41") return "41-60";
  if (level == "61") return "61-80";
  if (level == "81") return "81-100";
  return nullptr;
}

// The sizes are compared first because this form of std::equal reads as many characters from b as
// a has.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

IAnalytics* AnalyticsOf(const Component& c) {
  PlatformServices* services = ServicesOf(c);
  return services ? services->Analytics : nullptr;
}

}  // namespace

void GameManager::Describe(ComponentType<GameManager>& type) {
  type.Field("levelSettings", &GameManager::levelSettings)
      .Field("pausePanel", &GameManager::pausePanel)
      .Field("levelCompletedPanel", &GameManager::levelCompletedPanel)
      .Field("audioSource", &GameManager::audioSource)
      .Field("maxGameDuration", &GameManager::maxGameDuration);
}

// Only the save may be absent; the other three arrive as references and are used without null
// checks.
void GameManager::Inject(IBallSystem& ballSystemManager, di::SignalBus& signalBus,
                         GameStatusManager& gameStatusManager, di::Optional<DataCtrl> dataCtrl) {
  _ballSystemManager = &ballSystemManager;
  _dataCtrl = dataCtrl;
  _signalBus = &signalBus;
  _gameStatusManager = &gameStatusManager;
}

void GameManager::Start() {
  _compositeDisposable = rx::CompositeDisposable();
  _ballSystemManager->SpawnBall();
  // The bw:: is needed: inside the class, plain PauseGame names the member function, not the
  // signal type.
  _signalBus->GetStream<bw::PauseGame>()
      .AsObservable()
      .ObserveOnMainThread(StreamsOf(*this))
      .Subscribe([this] { PauseGame(); })
      .AddTo(_compositeDisposable);
  _signalBus->GetStream<LevelCompleted>()
      .AsObservable()
      .Delay(kCompletionDelay, StreamsOf(*this))
      .ObserveOnMainThread(StreamsOf(*this))
      .Subscribe([this] { CompleteLevel(); })
      .AddTo(_compositeDisposable);
  _levelName = GetScene()->Name();
  if (levelCompletedPanel)
    levelCompletedPanel->SetLevelSettings(levelSettings.MaxTries, levelSettings.MaxDuration);
}

// Lost runs do not set this back, so the star's time limit covers all tries together.
void GameManager::Update() { _timePassed += GetEngine()->GetTime().DeltaTime(); }

void GameManager::OnDisable() { _compositeDisposable.Dispose(); }

void GameManager::StartGame() {
  GamePrefs::Haptic(*this, EHapticPreset::SoftImpact);
  // Set before the launch is announced, so listeners already see a run in progress.
  GameInProgress = true;
  _ballSystemManager->OpenPlatform();
  _onBallLaunched.OnNext();
  _gameDurationRoutine = StartRoutine(CheckGameDuration());
}

Routine GameManager::CheckGameDuration() {
  co_await WaitForSeconds(maxGameDuration);
  // Stays set for the rest of the level, even if a later run wins.
  _maxDurationReached = true;
  // Running out of time costs a try just as a hit does. ObstacleHit also asks to stop this very
  // routine, so keep the call last.
  ObstacleHit();
}

void GameManager::ObstacleHit() {
  GameInProgress = false;
  // The count starts at 1 and so numbers the current try: after one lost run it is 2.
  _tries += 1;
  _ballSystemManager->DestroyBall();
  _onObstacleHit.OnNext();
  GamePrefs::Haptic(*this, EHapticPreset::Failure);
  if (_gameDurationRoutine) StopRoutine(_gameDurationRoutine);
  if (audioSource && GamePrefs::IsOn(*this, GamePrefs::SoundEnabled)) audioSource->Play();
}

// One signal serves both ways: the first pauses, the next resumes.
void GameManager::PauseGame() {
  _gamePaused = !_gamePaused;
  if (pausePanel) pausePanel->SetActive(_gamePaused);
  GetEngine()->GetTime().SetTimeScale(_gamePaused ? 0.0f : 1.0f);
}

void GameManager::SkipLevel(const std::string& rewardReason) {
  if (pausePanel) pausePanel->SetActive(false);
  // The skip may come from the pause panel, where the time scale is 0; the next screen must not
  // start frozen.
  GetEngine()->GetTime().SetTimeScale(1.0f);
  // Must be set before CompleteLevel, which then leaves CheckStars out, so no star is granted.
  _skipped = true;
  Guarded("the skipped-level event",
          [&] { AnalyticsEvents::LevelSkipped(AnalyticsOf(*this), _levelName, rewardReason); });
  CompleteLevel();
}

// The order matters. The star is decided before the save and the reports that read it, and
// achievements come last because their progress is computed from the updated save. Disposing the
// subscriptions keeps a later goal signal from finishing the level again, and stopping the timer
// keeps it from counting a lost try after the win.
void GameManager::CompleteLevel() {
  _finishTime = _timePassed;
  if (!_skipped) CheckStars();
  SaveLevelData();
  GameInProgress = false;
  _compositeDisposable.Dispose();
  if (_gameDurationRoutine) StopRoutine(_gameDurationRoutine);
  ShowLevelCompletedPanel();
  _gameStatusManager->AddLevelPassed(_levelName, _timePassed, _starGranted);
  SendAnalytics();
  _gameStatusManager->CheckForAchievements(_levelName, _starGranted, FinishedRun());
}

void GameManager::CheckStars() {
  // Both limits are inclusive: with a MaxTries of 2, one lost run can still earn the star, a
  // second cannot.
  _starGranted = _tries <= levelSettings.MaxTries && _timePassed <= levelSettings.MaxDuration;
  if (!levelCompletedPanel) return;
  // The star is already decided here, so a panel that throws costs only the score display and the
  // level is still saved.
  try {
    levelCompletedPanel->SetScore(_tries, _timePassed);
  } catch (const std::exception& e) {
    Log::Error(std::string("the level-completed panel refused the score: ") + e.what());
  }
}

void GameManager::SaveLevelData() {
  if (!_dataCtrl) {
    Log::Error("DataCtrl null on level " + _levelName);
    return;
  }
  Data& data = _dataCtrl->data;
  PlatformServices* services = ServicesOf(*this);
  SceneManager* scenes = services ? services->Scenes : nullptr;
  // Without a scene manager no next level is unlocked, but the completion and the star below are
  // still saved.
  if (scenes) {
    int next = GetScene()->BuildIndex() + 1;
    // Build indices start at 0: with 30 scenes, finishing index 29 makes next 30, and nothing is
    // unlocked.
    if (next <= scenes->SceneCount() - 1) {
      std::string name = scenes->Order().Name(next);
      // A replay finds the name already there and adds nothing. The range goes in only together
      // with its first level, so "21" brings "21-40" once.
      if (std::find(data.UnlockedLevels.begin(), data.UnlockedLevels.end(), name) ==
          data.UnlockedLevels.end()) {
        data.UnlockedLevels.push_back(name);
        if (const char* range = RangeOpenedBy(name)) data.UnlockedLevelsRange.emplace_back(range);
      }
    }
  }
  // Names that differ only in case count as the same level here, whereas the unlocked list above
  // is matched exactly.
  bool completed = std::any_of(data.CompletedLevels.begin(), data.CompletedLevels.end(),
                               [&](const std::string& l) { return SameIgnoringCase(l, _levelName); });
  if (!completed) data.CompletedLevels.push_back(_levelName);
  // Leaves an existing entry alone, so replaying a level without earning the star does not take
  // away one already held.
  auto [entry, added] = data.LevelsStars.try_emplace(_levelName, 0);
  // Each level pays its star once: a replay finds 1 and adds nothing to AvailableStars, while a
  // level first finished without a star can still earn it.
  if (_starGranted && entry->second == 0) {
    entry->second = 1;
    data.AvailableStars += 1;
  }
  _dataCtrl->SaveData();
}

LevelRun GameManager::FinishedRun() const {
  LevelRun run;
  run.skipped = _skipped;
  run.tries = _tries;
  // The tray's entries, and which of them have put their piece on the board.
  auto visit = [&run](auto& self, const GameObject& object) -> void {
    // With three entries and two pieces placed, trayEntries is 3 and piecesUsed holds 2; that
    // difference is what CheckForAchievements reads as a spared piece.
    if (const auto* entry = object.GetComponent<ITrayEntry>()) {
      ++run.trayEntries;
      if (!entry->ItemAvailable()) run.piecesUsed.push_back(entry->PieceKind());
    }
    // The lambda takes itself as a parameter in order to recurse, so entries are found at any
    // depth.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) self(self, *object.Child(i));
  };
  Scene* scene = GetScene();
  for (std::size_t i = 0; scene && i < scene->RootCount(); ++i) visit(visit, *scene->Root(i));
  return run;
}

void GameManager::ShowLevelCompletedPanel() {
  if (levelCompletedPanel) levelCompletedPanel->GetGameObject().SetActive(true);
}

// A skipped level sends this event too, with no star, after its own skip event. LevelsPassed
// already includes this level, since AddLevelPassed ran first.
void GameManager::SendAnalytics() {
  Guarded("the level-completed event", [&] {
    AnalyticsEvents::LevelCompletedParams params;
    params.sceneName = _levelName;
    params.tries = _tries;
    params.elapsedSeconds = _timePassed;
    params.levelsPassed = _gameStatusManager->LevelsPassed;
    params.maxDurationReached = _maxDurationReached;
    params.hintsUsed = HintsUsed;
    params.starsEarned = _starGranted ? 1 : 0;
    AnalyticsEvents::LevelCompleted(AnalyticsOf(*this), params);
  });
}

}  // namespace bw
