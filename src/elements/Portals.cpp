/*
 * Carries the ball between two openings in three steps. Entering a trigger locks the pair and
 * starts a tween to the entrance's centre; the tween's end puts the ball at the other opening and
 * pushes it; the delayed exit report from there unlocks the pair. The steps share the entrance,
 * the lock and the ball's body. A second, undelayed exit report catches a ball switched off during
 * the transfer.
 */
#include "elements/Portals.h"

#include <utility>

#include "ball/Ball.h"
#include "elements/CollisionDetection.h"
#include "persistence/GamePrefs.h"
#include "platform/audio/AudioClipField.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/TransformTweens.h"

namespace bw {

void Portals::Describe(ComponentType<Portals>& type) {
  type.Field("portalACollisionDetection", &Portals::portalACollisionDetection)
      .Field("portalADirection", &Portals::portalADirection)
      .Field("portalBCollisionDetection", &Portals::portalBCollisionDetection)
      .Field("portalBDirection", &Portals::portalBDirection)
      .Field("upForce", &Portals::upForce)
      .Field("rightForce", &Portals::rightForce)
      .Field("bottomForce", &Portals::bottomForce)
      .Field("leftForce", &Portals::leftForce)
      .Field("goToCenterSpeed", &Portals::goToCenterSpeed)
      .Field("portalSound", &Portals::portalSound);
}

void Portals::Start() {
  if (!portalACollisionDetection || !portalBCollisionDetection) {
    Log::Error(GetGameObject().Path() +
               "/Portals: both openings need their CollisionDetection set; the pair stays shut");
    return;
  }
  portalACollisionDetection->OnTriggerEnter()
      .Subscribe([this](Collider2D* other) { HandlePortalCollided(*other, EPortalType::A); })
      .AddTo(_subscriptions);
  portalBCollisionDetection->OnTriggerEnter()
      .Subscribe([this](Collider2D* other) { HandlePortalCollided(*other, EPortalType::B); })
      .AddTo(_subscriptions);
  SubscribeExit(*portalACollisionDetection, EPortalType::A);
  SubscribeExit(*portalBCollisionDetection, EPortalType::B);
}

// Listens to the same exit twice: at once, to notice a ball that was switched off, and again after
// the delay, to unlock the pair.
void Portals::SubscribeExit(CollisionDetection& relay, EPortalType portalType) {
  relay.OnTriggerExit()
      .Subscribe([this](Collider2D* other) { HandleBallTakenAway(other->GetGameObject()); })
      .AddTo(_subscriptions);
  // The report comes late, so the object goes with its life: a ball destroyed meanwhile is
  // never touched.
  relay.OnTriggerExit()
      .Select([](Collider2D* other) {
        return std::make_pair(other->GetGameObject().Watch(), &other->GetGameObject());
      })
      .Delay(kExitReportDelay, StreamsOf(*this))
      .Subscribe([this, portalType](const std::pair<LifeWatch, GameObject*>& exit) {
        if (exit.first.Alive()) HandlePortalExit(*exit.second, portalType);
      })
      .AddTo(_subscriptions);
}

void Portals::HandlePortalCollided(Collider2D& other, EPortalType portalType) {
  GameObject& ball = other.GetGameObject();
  if (!ball.CompareTag("Ball") || _teleportInAction) return;
  _entrancePortal = portalType;
  _teleportInAction = true;
  _ballRb2D = ball.GetComponent<Rigidbody2D>();
  if (_ballRb2D) {
    // With no velocity and no gravity, the tween alone moves the ball. `TeleportBall` later sets
    // the gravity scale to 1, whatever it was before.
    _ballRb2D->SetVelocity({});
    _ballRb2D->SetGravityScale(0.0f);
  }
  // The slow draw-in must not count as a ball that is stuck; `HandlePortalExit` turns the check on
  // again.
  if (auto* ballComponent = ball.GetComponent<Ball>()) ballComponent->EnableImmobileCheck(false);
  GamePrefs::Sound(*this, portalSound);

  bool enteredA = portalType == EPortalType::A;
  CollisionDetection* entrance = enteredA ? portalACollisionDetection : portalBCollisionDetection;
  Transform* exit = &(enteredA ? portalBCollisionDetection : portalACollisionDetection)->GetTransform();
  // The opening the ball comes out of decides the push: entering A uses `portalBDirection`.
  EPortalExitDirection direction = enteredA ? portalBDirection : portalADirection;
  // The speed is in units per second, not a duration: at 0.6, a ball 0.3 units off the centre
  // arrives after 0.5 s.
  _drawIn = TransformTweens::Move(ball.GetTransform(), entrance->GetTransform().Position(), goToCenterSpeed)
                .SetSpeedBased()
                .OnComplete([this, exit, direction] { TeleportBall(*exit, direction); });
}

Vec2 Portals::ForceFor(EPortalExitDirection direction) const {
  switch (direction) {
    case EPortalExitDirection::Bottom:
      return bottomForce;
    case EPortalExitDirection::Left:
      return leftForce;
    case EPortalExitDirection::Top:
      return upForce;
    default:
      return rightForce;
  }
}

void Portals::TeleportBall(Transform& exitTransform, EPortalExitDirection teleportDirection) {
  if (!_ballRb2D) return;
  _ballRb2D->GetTransform().SetPosition(exitTransform.Position());
  Vec2 force = ForceFor(teleportDirection);
  // Cleared once more after the draw-in, so the push starts from rest and each exit direction
  // gives the same launch.
  _ballRb2D->SetVelocity({});
  _ballRb2D->SetGravityScale(1.0f);
  _ballRb2D->AddForce(force);
}

// Acts only on the ball in transfer, and only when it left by being switched off. A ball that is
// still active has merely moved out, and the delayed report deals with that.
void Portals::HandleBallTakenAway(GameObject& other) {
  // The pool hands the same ball out again at once: left alone, the draw-in would carry the new
  // ball off its platform and the pair would wait for an exit that never comes.
  if (!_teleportInAction || !_ballRb2D || other.ActiveSelf() || &other != &_ballRb2D->GetGameObject()) return;
  _drawIn.Kill();
  _ballRb2D = nullptr;
  _entrancePortal = EPortalType::NONE;
  _teleportInAction = false;
}

void Portals::HandlePortalExit(GameObject& other, EPortalType portalType) {
  // Being moved to the far opening also makes the ball leave the entrance. If that exit unlocked
  // the pair, the far opening could send the ball back. After entering A, only the exit from B
  // passes here.
  if (!other.CompareTag("Ball") || portalType == _entrancePortal) return;
  _entrancePortal = EPortalType::NONE;
  _teleportInAction = false;
  if (auto* ball = other.GetComponent<Ball>()) ball->EnableImmobileCheck(true);
}

}  // namespace bw
