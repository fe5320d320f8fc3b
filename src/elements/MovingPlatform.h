#pragma once

#include "elements/IBehavioural.h"
#include "elements/ShuttleLegs.h"
#include "platform/core/Vec2.h"
#include "platform/di/Optional.h"
#include "platform/physics/Collision2D.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class CollisionDetection;
class GameManager;

/// Travels `platform` back and forth between two end markers at a constant speed and carries
/// the ball that lands on it (the ball becomes its child and keeps `velocityReducer` of its
/// speed). The next leg heads right while the platform ends a leg left of local x 0.5, so the
/// markers must lie on both sides of it. Lost tries leave it travelling.
/// With `restartsAtLaunch` (the platform piece) every release of the ball puts the platform
/// back where it stood at start and sends it off afresh, so however long the player waited,
/// each run meets the platform at the same point of its travel.
class MovingPlatform : public Component, public IBehavioural {
 public:
  /// The platform's local x below which the next leg heads for `delimiterRight`.
  static constexpr float kTurnX = 0.5f;

  Transform* platform = nullptr;
  CollisionDetection* collisionDetection = nullptr;
  Transform* delimiterRight = nullptr;
  Transform* delimiterLeft = nullptr;
  /// World units per second.
  float speed = 0.6f;
  bool moveAtStart = false;
  float velocityReducer = 0.6f;
  bool goingRight = true;
  bool restartsAtLaunch = false;

  void Inject(di::Optional<GameManager> gameManager) { _gameManager = gameManager; }

  /// Starts afresh from where the platform stands, toward the end the direction flag names.
  void EnableItemBehaviour() override;
  /// Stops the leg under way where it is.
  void DisableItemBehaviour() override;
  bool Moving() const { return _legs.Moving(); }
  /// Between putting down and lifting (or for good, when it moves by itself).
  bool Travelling() const { return _legs.Travelling(); }

  void HandleCollisionEnter(const Collision2D& collision);
  void HandleCollisionExit(const Collision2D& collision);

  static void Describe(ComponentType<MovingPlatform>& type);

 protected:
  void Start() override;

 private:
  /// Back to the start of the travel and off again, if the platform is travelling at all.
  void Restart();

  ShuttleLegs _legs;
  GameManager* _gameManager = nullptr;
  /// Where the platform stood and which way it set out when the element started.
  Vec2 _startPosition;
  bool _startGoingRight = true;
  rx::CompositeDisposable _subscriptions;
};

}  // namespace bw
