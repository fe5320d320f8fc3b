#pragma once

#include "elements/IReversable.h"
#include "platform/core/Lifetime.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

namespace bw {

class AudioSource;
class Collider2D;
class CollisionDetection;
class GameManager;
class PointEffector2D;
class Rigidbody2D;

/// Catches the ball in its outer area, holds it still in its centre, turns its barrel to
/// `rotationAngle` the short way and fires the ball along the barrel with `launchForce`, spent
/// over one physics step. Every catch starts its own turn; a lost try ends a turn at once
/// (firing nothing, since the lost ball has gone back to its pool) but leaves the barrel turned:
/// a `TransformResetter` turns it back where a level wants that. A ball caught before the run
/// (the waiting ball, inside a launcher put next to the platform) is turned with the barrel but
/// fired only when the run starts: fired at once, it would leave the screen before the player's
/// tap and come back to be caught and fired again, for ever.
class Launcher : public Component, public IReversable {
 public:
  static constexpr float kTurnDelay = 0.3f;
  static constexpr float kTurnSeconds = 0.5f;
  /// The ball is stopped this long after it reached the centre, wherever it is by then...
  static constexpr float kCenterDelay = 0.1f;
  /// ...and then glides into the barrel's pivot over this time, before the turn begins, so
  /// the shot leaves along the barrel as drawn however the launcher is turned.
  static constexpr float kSettleSeconds = 0.15f;

  Transform* body = nullptr;
  CollisionDetection* collisionDetection = nullptr;
  CollisionDetection* circleCenterCollisionDetection = nullptr;
  PointEffector2D* pointEffector = nullptr;
  AudioSource* audioSource = nullptr;
  /// The barrel's local angle when it fires, in degrees.
  float rotationAngle = 45.0f;
  /// Negated by `Reverse`, so a mirrored launcher pushes the other way along the same axis.
  float launchForce = 350.0f;

  void Inject(GameManager& gameManager) { _gameManager = &gameManager; }

  /// After a lost try: ends the turn under way at its end angle and gives the pull back.
  void Reset();
  /// Mirrors the launcher. Call it before the ball can be caught; twice restores it.
  void Reverse() override;

  void HandleTriggerEnter(Collider2D& other);
  void HandleTriggerExit(Collider2D& other);
  void HandleCircleCenterReached(Collider2D& other);

  static void Describe(ComponentType<Launcher>& type);

 protected:
  void Start() override;

 private:
  Routine RotateAndLaunch();
  void Launch();

  Rigidbody2D* _ballRb2D = nullptr;
  LifeWatch _ballWatch;
  Tween _tween;
  /// The held ball's glide into the pivot.
  Tween _settle;
  /// From the catch to the shot. A fired ball may still be touching the centre, or touch it
  /// again on its way out; stopped there, it would hang in the air.
  bool _holdsUntilFired = false;
  /// The turn ended before the run began; the ball goes when it begins.
  bool _launchWaiting = false;
  GameManager* _gameManager = nullptr;
  rx::CompositeDisposable _subscriptions;
};

}  // namespace bw
