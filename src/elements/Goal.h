#pragma once

#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Routine.h"

namespace bw {

class AudioSource;
class CollisionDetection;
class GameManager;
class PointEffector2D;
namespace di {
class SignalBus;
}

/// Completes the level when the ball reaches its centre: 0.2 s after the contact, the first
/// ball to pass the test fires `LevelCompleted`, once for the life of the scene. A contact whose
/// run is lost within those 0.2 s (the ball ran on into a spike) counts for nothing: the ball
/// that waits on the platform for the next run never reached the goal.
class Goal : public Component {
 public:
  static constexpr float kGoalDelay = 0.2f;

  CollisionDetection* _centerCollisionDetection = nullptr;
  PointEffector2D* _pointEffector2D = nullptr;
  AudioSource* _audioSource = nullptr;
  /// The centre collider is solid rather than a trigger.
  bool _isRect = false;

  void Inject(di::SignalBus& signalBus, GameManager& gameManager) {
    _signalBus = &signalBus;
    _gameManager = &gameManager;
  }
  void GoalReached(GameObject& other);
  bool Reached() const { return _goalReached; }

  static void Describe(ComponentType<Goal>& type);

 protected:
  void Start() override;

 private:
  Routine ReachAfterDelay(LifeWatch watch, GameObject* other, int runsLost);

  bool _goalReached = false;
  di::SignalBus* _signalBus = nullptr;
  GameManager* _gameManager = nullptr;
  // Lost runs so far: a contact is judged only in the run it happened in.
  int _runsLost = 0;
  rx::CompositeDisposable _subscriptions;
};

}  // namespace bw
