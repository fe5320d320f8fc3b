#include "elements/Launcher.h"

#include <utility>

#include "ball/Ball.h"
#include "elements/CollisionDetection.h"
#include "level-play/GameManager.h"
#include "persistence/GamePrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/TransformTweens.h"

namespace bw {

namespace {
// Reports of a ball being taken away (deactivated) must neither release nor stop anything.
GameObject* ActiveBall(Collider2D& other) {
  GameObject& object = other.GetGameObject();
  return object.CompareTag("Ball") && object.ActiveSelf() ? &object : nullptr;
}
}  // namespace

void Launcher::Describe(ComponentType<Launcher>& type) {
  type.RequiredField("body", &Launcher::body)
      .RequiredField("collisionDetection", &Launcher::collisionDetection)
      .RequiredField("circleCenterCollisionDetection", &Launcher::circleCenterCollisionDetection)
      .RequiredField("pointEffector", &Launcher::pointEffector)
      .RequiredField("audioSource", &Launcher::audioSource)
      .Field("rotationAngle", &Launcher::rotationAngle)
      .Field("launchForce", &Launcher::launchForce);
}

void Launcher::Start() {
  collisionDetection->OnTriggerEnter()
      .Subscribe([this](Collider2D* c) { HandleTriggerEnter(*c); })
      .AddTo(_subscriptions);
  collisionDetection->OnTriggerExit()
      .Subscribe([this](Collider2D* c) { HandleTriggerExit(*c); })
      .AddTo(_subscriptions);
  // The collider travels with its object's life: a ball destroyed within the delay is never touched.
  circleCenterCollisionDetection->OnTriggerEnter()
      .Select([](Collider2D* c) { return std::make_pair(c->GetGameObject().Watch(), c); })
      .Delay(kCenterDelay, StreamsOf(*this))
      .Subscribe([this](const std::pair<LifeWatch, Collider2D*>& contact) {
        if (contact.first.Alive()) HandleCircleCenterReached(*contact.second);
      })
      .AddTo(_subscriptions);
  _gameManager->OnObstacleHit().Subscribe([this] { Reset(); }).AddTo(_subscriptions);
  _gameManager->OnBallLaunched()
      .Subscribe([this] {
        if (!std::exchange(_launchWaiting, false)) return;
        Launch();
      })
      .AddTo(_subscriptions);
}

void Launcher::HandleTriggerEnter(Collider2D& other) {
  GameObject* ball = ActiveBall(other);
  if (!ball) return;
  _ballRb2D = ball->GetComponent<Rigidbody2D>();
  _ballWatch = ball->Watch();
  ball->SetParent(&body->GetGameObject());
  if (Ball* b = ball->GetComponent<Ball>()) b->EnableImmobileCheck(false);
  _holdsUntilFired = true;
  StartRoutine(RotateAndLaunch());
}

void Launcher::HandleCircleCenterReached(Collider2D& other) {
  GameObject* ball = ActiveBall(other);
  if (!ball || !_gameManager->GameInProgress || !_holdsUntilFired) return;
  if (auto* rb = ball->GetComponent<Rigidbody2D>()) {
    rb->SetVelocity({});
    rb->SetGravityScale(0.0f);
    rb->SetBodyType(RigidbodyType2D::Kinematic);
  }
  pointEffector->SetEnabled(false);
  // It overshoots the centre within the delay, most often downward; held where it stopped, it
  // would turn about the pivot with the barrel and leave on a line beside the barrel's.
  // Gliding, it may touch the centre again: one glide at a time, so that each is stopped.
  _settle.Kill(false);
  if (ball->Parent() == &body->GetGameObject())
    _settle = TransformTweens::MoveLocal(ball->GetTransform(), {0.0f, 0.0f}, kSettleSeconds);
}

Routine Launcher::RotateAndLaunch() {
  co_await WaitForSeconds(kTurnDelay);
  _tween = TransformTweens::RotateLocal(*body, rotationAngle, kTurnSeconds).OnComplete([this] { Launch(); });
}

void Launcher::Launch() {
  if (!_ballRb2D || !_ballWatch.Alive()) return;
  if (_ballRb2D->GetGameObject().Parent() != &body->GetGameObject()) return;
  if (!_gameManager->GameInProgress) {
    _launchWaiting = true;
    return;
  }
  pointEffector->SetEnabled(false);
  _holdsUntilFired = false;
  _settle.Kill(false);
  _ballRb2D->SetBodyType(RigidbodyType2D::Dynamic);
  // The barrel's own turn alone gives the axis; a mirrored launcher flips the force instead.
  _ballRb2D->AddForce(math::Rotate({1.0f, 0.0f}, body->Rotation()) * launchForce, ForceMode2D::Force);
}

void Launcher::HandleTriggerExit(Collider2D& other) {
  GameObject* ball = ActiveBall(other);
  if (!ball || !_gameManager->GameInProgress) return;
  _settle.Kill(false);
  ball->SetParent(nullptr);
  if (Ball* b = ball->GetComponent<Ball>()) b->EnableImmobileCheck(true);
  if (auto* rb = ball->GetComponent<Rigidbody2D>()) rb->SetGravityScale(1.0f);
  pointEffector->SetEnabled(true);
  if (GamePrefs::IsOn(*this, GamePrefs::SoundEnabled)) audioSource->Play();
}

void Launcher::Reset() {
  if (_tween.IsActive()) _tween.Complete();
  _settle.Kill(false);
  _launchWaiting = false;
  pointEffector->SetEnabled(true);
}

void Launcher::Reverse() {
  Vec2 scale = GetTransform().LocalScale();
  GetTransform().SetLocalScale({-scale.x, scale.y});
  launchForce = -launchForce;
}

}  // namespace bw
