#pragma once

#include "elements/IBehavioural.h"
#include "elements/IReversable.h"
#include "elements/ShuttleLegs.h"
#include "platform/physics/Collision2D.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class CollisionDetection;

/// Travels `rect` up and down between two end markers at a constant speed; it may carry the
/// ball that touches it. The next leg heads for `delimiter2` while the block ends a leg above
/// local y 0, so the markers must lie on both sides of it. Lost tries leave it travelling.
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
  ShuttleLegs _legs;
  /// The ball's parent once it landed: still its parent when it leaves, unless another
  /// element took the ball.
  const Transform* _ballHolder = nullptr;
  rx::CompositeDisposable _subscriptions;
};

}  // namespace bw
