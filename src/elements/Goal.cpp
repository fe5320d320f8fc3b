/*
 * Turns contacts with the centre collider into a single level completion. Trigger contacts pass
 * through a delayed stream and, when `_isRect` is set, solid ones start a routine as well; both
 * wait `kGoalDelay`, drop a contact whose object is gone or whose run was lost, and end in
 * `GoalReached`. That method checks the tag and latches `_goalReached`, so the first ball to
 * arrive by either path wins.
 */
#include "elements/Goal.h"

#include <tuple>

#include "elements/CollisionDetection.h"
#include "level-play/GameManager.h"
#include "level-play/Signals.h"
#include "persistence/GamePrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/SignalBus.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Engine.h"

namespace bw {

void Goal::Describe(ComponentType<Goal>& type) {
  type.RequiredField("_centerCollisionDetection", &Goal::_centerCollisionDetection)
      .Field("_pointEffector2D", &Goal::_pointEffector2D)
      .Field("_audioSource", &Goal::_audioSource)
      .Field("_isRect", &Goal::_isRect);
}

void Goal::Start() {
  // Without a game manager the count stays 0 and no contact is dropped for a lost run.
  if (_gameManager) _gameManager->OnObstacleHit().Subscribe([this] { ++_runsLost; }).AddTo(_subscriptions);
  if (_isRect) {
    _centerCollisionDetection->OnCollisionEnter()
        .Subscribe([this](const Collision2D& c) {
          GameObject& other = c.OtherObject();
          StartRoutine(ReachAfterDelay(other.Watch(), &other, _runsLost));
        })
        .AddTo(_subscriptions);
  }
  // The collider is passed on with its object's life, so that a ball despawned and destroyed
  // in the meantime is never touched; and with the run it touched in, since the pool hands the
  // same ball object to the next run.
  _centerCollisionDetection->OnTriggerEnter()
      .Select([this](Collider2D* other) {
        return std::make_tuple(other->GetGameObject().Watch(), &other->GetGameObject(), _runsLost);
      })
      .Delay(kGoalDelay, StreamsOf(*this))
      .Subscribe([this](const std::tuple<LifeWatch, GameObject*, int>& contact) {
        // A contact made while `_runsLost` is 2 carries 2; if an obstacle is hit before the delay
        // ends, the count is 3 and the contact is dropped.
        if (std::get<0>(contact).Alive() && std::get<2>(contact) == _runsLost)
          GoalReached(*std::get<1>(contact));
      })
      .AddTo(_subscriptions);
}

Routine Goal::ReachAfterDelay(LifeWatch watch, GameObject* other, int runsLost) {
  co_await WaitForSeconds(kGoalDelay);
  if (watch.Alive() && runsLost == _runsLost) GoalReached(*other);
}

void Goal::GoalReached(GameObject& other) {
  if (!other.CompareTag("Ball") || _goalReached) return;
  // Set before the signal fires, so a second contact, or a handler that leads back here, stops at
  // the test above.
  _goalReached = true;
  if (_pointEffector2D) _pointEffector2D->SetEnabled(false);
  _signalBus->Fire(LevelCompleted{});
  if (auto* body = other.GetComponent<Rigidbody2D>()) body->SetBodyType(RigidbodyType2D::Kinematic);
  if (_audioSource && GamePrefs::IsOn(*this, GamePrefs::SoundEnabled)) _audioSource->Play();
}

}  // namespace bw
