/*
 * Runs one pooled ball from spawn to return. OnSpawned looks up the components, restores gravity
 * and subscribes to LevelCompleted, so Inject must have supplied the signal bus first; OnDespawned
 * undoes the run's state. In between, Update watches the body's speed and starts or stops the
 * CheckImmobile routine, which reports a ball that stayed still to GameManager::ObstacleHit.
 */
#include "ball/Ball.h"

#include "level-play/GameManager.h"
#include "level-play/Signals.h"
#include "persistence/GamePrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/SignalBus.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

void Ball::Describe(ComponentType<Ball>& type) { type.Field("_gravityScale", &Ball::_gravityScale); }

void Ball::Inject(GameManager& gameManager, di::SignalBus& signalBus) {
  _gameManager = &gameManager;
  _signalBus = &signalBus;
}

void Ball::OnSpawned(di::IMemoryPool& pool) {
  _pool = &pool;
  _rb2d = GetComponent<Rigidbody2D>();
  _audioSource = GetComponent<AudioSource>();
  _spriteRenderer = GetComponent<SpriteRenderer>();
  // HandleLevelCompleted sets gravity to zero and OnDespawned leaves it so; this gives a reused
  // ball its weight back.
  if (_rb2d) _rb2d->SetGravityScale(_gravityScale);
  _immobileCheckEnabled = true;
  _initialScale = GetTransform().LocalScale();
  // The component's own death ends the subscription too: the handle dies with it.
  _disp =
      _signalBus->GetStream<LevelCompleted>().AsObservable().Subscribe([this] { HandleLevelCompleted(); });
}

void Ball::OnDespawned() {
  _pool = nullptr;
  GetTransform().SetLocalRotation(0.0f);
  if (_rb2d) {
    _rb2d->SetVelocity({});
    // A spin kept from the last run would roll the next ball off its closed platform before
    // the player taps it, and lose a try nobody played: the spin goes too.
    _rb2d->SetAngularVelocity(0.0f);
    _rb2d->SetBodyType(RigidbodyType2D::Dynamic);
  }
  // Update, SetBallSkin and the collision sound test these pointers and do nothing while they are
  // null.
  _rb2d = nullptr;
  _audioSource = nullptr;
  _spriteRenderer = nullptr;
  GetTransform().SetLocalScale(_initialScale);
  _immobileRoutine = {};
  _startedMoving = false;
  _checkingIfImmobile = false;
  _immobileCheckEnabled = false;
  _disp.Dispose();
}

void Ball::Dispose() {
  if (_pool) _pool->Despawn(*this);
}

void Ball::SetBallSkin(std::shared_ptr<const Sprite> sprite) {
  if (_spriteRenderer) _spriteRenderer->sprite = std::move(sprite);
}

void Ball::EnableImmobileCheck(bool enable) {
  _immobileCheckEnabled = enable;
  if (!enable && _immobileRoutine) {
    StopRoutine(_immobileRoutine);
    _checkingIfImmobile = false;
  }
}

void Ball::ResetScale() { GetTransform().SetLocalScale(_initialScale); }

bool Ball::AtRest() const { return _rb2d && _rb2d->Velocity().LengthSquared() < kRestSpeed * kRestSpeed; }

void Ball::Update() {
  if (!_rb2d) return;
  // The flag holds until despawn or level completion. A ball that has only crept at 0.5 units per
  // second is not judged when it stops.
  if (_rb2d->Velocity().Length() > kMovingSpeed) _startedMoving = true;
  bool atRest = AtRest();
  if (_startedMoving && atRest && _immobileCheckEnabled && _gameManager->GameInProgress &&
      !_checkingIfImmobile) {
    _immobileRoutine = StartRoutine(CheckImmobile());
    return;
  }
  // Motion seen here voids the wait: a ball nudged after 1.2 s must then lie still for a fresh 1.5
  // s.
  if (_immobileRoutine && _checkingIfImmobile && !atRest) {
    StopRoutine(_immobileRoutine);
    _checkingIfImmobile = false;
  }
}

Routine Ball::CheckImmobile() {
  _checkingIfImmobile = true;
  co_await WaitForSeconds(kImmobileSeconds);
  // The run may have ended during the wait, so the conditions are tested again.
  if (AtRest() && _startedMoving && _gameManager->GameInProgress) {
    _gameManager->ObstacleHit();
  } else {
    _checkingIfImmobile = false;
  }
}

void Ball::HandleLevelCompleted() {
  if (!_rb2d) return;
  _rb2d->SetVelocity({});
  _rb2d->SetAngularVelocity(0.0f);
  _rb2d->SetGravityScale(0.0f);
  // Without this the ball stopped here could count as immobile; a check already waiting fails on
  // it too.
  _startedMoving = false;
}

void Ball::OnCollisionEnter2D(const Collision2D& /*collision*/) {
  if (_audioSource && _gameManager && _gameManager->GameInProgress &&
      GamePrefs::IsOn(*this, GamePrefs::SoundEnabled))
    _audioSource->Play();
}

}  // namespace bw
