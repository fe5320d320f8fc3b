#pragma once

#include "elements/IBehavioural.h"
#include "elements/IReversable.h"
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

/// Travels `rect` up and down between two end markers at a constant speed; it may carry the
/// ball that touches it. The next leg heads for `delimiter2` while the block ends a leg above
/// local y 0, so the markers must lie on both sides of it. Lost tries leave it travelling.
/// With `restartsAtLaunch` (the lift piece) every release of the ball puts the block back where
/// it stood at start and sends it off afresh, so however long the player waited, each run meets
/// the block at the same point of its travel.
class MovingRect : public Component, public IBehavioural, public IReversable {
 public:
  Transform* rect = nullptr;
  CollisionDetection* collisionDetection = nullptr;
  /// The end reached going up.
  Transform* delimiter1 = nullptr;
  /// The end reached going down.
  Transform* delimiter2 = nullptr;
  /// World units per second.
  float speed = 0.6f;
  bool moveAtStart = false;
  bool becomesBallParent = false;
  bool enablesImmobileCheckWhenLeaved = true;
  bool goingDown = true;
  bool restartsAtLaunch = false;

  void Inject(di::Optional<GameManager> gameManager) { _gameManager = gameManager; }

  /// Starts afresh from where the block stands, toward the end the direction flag names.
  void EnableItemBehaviour() override;
  /// Stops the leg under way where it is.
  void DisableItemBehaviour() override;
  /// Mirrors the element's image; the markers it travels between stay where they are.
  void Reverse() override;
  bool Moving() const { return _legs.Moving(); }

  void HandleCollisionEnter(const Collision2D& collision);
  void HandleCollisionExit(const Collision2D& collision);

  static void Describe(ComponentType<MovingRect>& type);

 protected:
  void Start() override;

 private:
  /// Back to the start of the travel and off again, if the block is travelling at all.
  void Restart();

  ShuttleLegs _legs;
  GameManager* _gameManager = nullptr;
  /// Where the block stood and which way it set out when the element started.
  Vec2 _startPosition;
  bool _startGoingDown = true;
  /// The ball's parent once it landed: still its parent when it leaves, unless another
  /// element took the ball.
  const Transform* _ballHolder = nullptr;
  rx::CompositeDisposable _subscriptions;
};

}  // namespace bw
