#pragma once

#include <memory>

#include "elements/EPortalExitDirection.h"
#include "elements/EPortalType.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Vec2.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/tween/Tween.h"

namespace bw {

class CollisionDetection;
class Rigidbody2D;

/// A pair of openings, A and B: the ball that touches one is drawn into its centre, then put at
/// the centre of the other and pushed out in that opening's exit direction. The pair stays
/// locked until the ball has left the opening it came out of (reported 0.25 s late), so the
/// arrival inside the far opening never sends it back. A ball taken away during a transfer (its
/// run lost) ends the transfer at once, so the next ball waits on its platform and finds the
/// pair open. Both relays must be set in the scene.
class Portals : public Component {
 public:
  /// Exit reports arrive this long after the ball has left an opening.
  static constexpr float kExitReportDelay = 0.25f;

  CollisionDetection* portalACollisionDetection = nullptr;
  EPortalExitDirection portalADirection = EPortalExitDirection::Bottom;
  CollisionDetection* portalBCollisionDetection = nullptr;
  EPortalExitDirection portalBDirection = EPortalExitDirection::Bottom;
  Vec2 upForce{350.0f, 50.0f};
  Vec2 rightForce{350.0f, 50.0f};
  Vec2 bottomForce{0.0f, 0.0f};
  Vec2 leftForce{-350.0f, 50.0f};
  /// World units per second at which the ball is drawn to the centre of the opening it entered.
  float goToCenterSpeed = 0.6f;
  /// Heard as the ball is drawn into an opening (when sound is on).
  std::shared_ptr<const AudioClip> portalSound;

  /// The ball entered `portalType`; ignored for anything but the ball and while locked.
  void HandlePortalCollided(Collider2D& other, EPortalType portalType);
  /// The ball left `portalType`; unlocks the pair unless that is the entrance.
  void HandlePortalExit(GameObject& other, EPortalType portalType);
  /// Puts the transferred ball at `exitTransform` and pushes it once, as a force over the next step.
  void TeleportBall(Transform& exitTransform, EPortalExitDirection teleportDirection);

  bool TeleportInAction() const { return _teleportInAction; }
  EPortalType EntrancePortal() const { return _entrancePortal; }
  /// The force an exit in `direction` pushes with; unnamed values push right.
  Vec2 ForceFor(EPortalExitDirection direction) const;

  static void Describe(ComponentType<Portals>& type);

 protected:
  void Start() override;

 private:
  void SubscribeExit(CollisionDetection& relay, EPortalType portalType);
  void HandleBallTakenAway(GameObject& other);

  Rigidbody2D* _ballRb2D = nullptr;
  EPortalType _entrancePortal = EPortalType::NONE;
  bool _teleportInAction = false;
  Tween _drawIn;
  rx::CompositeDisposable _subscriptions;
};

}  // namespace bw
