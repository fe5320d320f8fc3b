#pragma once

#include <optional>
#include <string>

#include "level-play/GameStatusManager.h"
#include "level-play/IBallSystem.h"
#include "level-play/LevelResultPanel.h"
#include "level-play/LevelSettings.h"
#include "platform/di/Optional.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Routine.h"

namespace bw {

class AudioSource;
class DataCtrl;
class GameStatusManager;
namespace di {
class SignalBus;
}

/// The controller of one level: it puts the ball on its platform, starts a run when the ball
/// is tapped, counts the tries, limits each run's length, loses the run on every obstacle hit,
/// toggles pause and finishes the level when the ball reaches the goal or the level is skipped.
class GameManager : public Component {
 public:
  LevelSettings levelSettings;
  GameObject* pausePanel = nullptr;
  LevelResultPanel* levelCompletedPanel = nullptr;
  /// The sound of a lost try.
  AudioSource* audioSource = nullptr;
  /// The longest a single run may last, in seconds of game time.
  float maxGameDuration = 10.0f;

  /// `dataCtrl` is the game-wide owner of the save; without one a finished level saves nothing.
  void Inject(IBallSystem& ballSystemManager, di::SignalBus& signalBus, GameStatusManager& gameStatusManager,
              di::Optional<DataCtrl> dataCtrl);

  /// Starts a run: the platform opens and the ball falls.
  void StartGame();
  /// Loses the current run. Has no guard on purpose: two hits in one frame count two tries.
  void ObstacleHit();
  /// Finishes the level without a star, recording it as completed.
  void SkipLevel(const std::string& rewardReason);

  int HintsUsed = 0;
  bool GameInProgress = false;

  /// Fires once per run, when it starts.
  rx::Observable<rx::Unit> OnBallLaunched() const { return _onBallLaunched.AsObservable(); }
  /// Fires once per lost run, after the ball has been replaced.
  rx::Observable<rx::Unit> OnObstacleHit() const { return _onObstacleHit.AsObservable(); }

  int Tries() const { return _tries; }
  float TimePassed() const { return _timePassed; }
  /// The level time at which the goal was reached or the level skipped; empty until then.
  /// The level time itself runs on behind the result panel.
  std::optional<float> FinishTime() const { return _finishTime; }
  bool Paused() const { return _gamePaused; }
  bool StarGranted() const { return _starGranted; }
  bool MaxDurationReached() const { return _maxDurationReached; }
  bool Skipped() const { return _skipped; }
  const std::string& LevelName() const { return _levelName; }

  static void Describe(ComponentType<GameManager>& type);

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void PauseGame();
  void CompleteLevel();
  void CheckStars();
  void SaveLevelData();
  void SendAnalytics();
  void ShowLevelCompletedPanel();
  LevelRun FinishedRun() const;
  Routine CheckGameDuration();

  IBallSystem* _ballSystemManager = nullptr;
  GameStatusManager* _gameStatusManager = nullptr;
  DataCtrl* _dataCtrl = nullptr;
  di::SignalBus* _signalBus = nullptr;
  rx::CompositeDisposable _compositeDisposable;
  RoutineHandle _gameDurationRoutine;
  bool _gamePaused = false;
  float _timePassed = 0.0f;
  std::optional<float> _finishTime;
  int _tries = 1;
  bool _maxDurationReached = false;
  std::string _levelName;
  bool _skipped = false;
  bool _starGranted = false;
  rx::Subject<rx::Unit> _onBallLaunched;
  rx::Subject<rx::Unit> _onObstacleHit;
};

}  // namespace bw
