#pragma once

#include <memory>

#include "platform/di/IMemoryPool.h"
#include "platform/di/IPoolable.h"
#include "platform/di/PlaceholderFactory.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Routine.h"

namespace bw {

class AudioSource;
class GameManager;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
namespace di {
class SignalBus;
}

/// The ball: a pooled body that the ball system places on the launch platform. It clears its
/// body when it goes back to the pool, sounds on contact during a run, stops dead when the
/// level is completed, and loses the run when it lies still for 1.5 s after having moved.
class Ball : public Component, public di::IPoolable {
 public:
  class Factory : public di::PlaceholderFactory<Ball> {};

  /// A body slower than this (units per second) is at rest.
  static constexpr float kRestSpeed = 1e-5f;
  /// A ball must once be faster than this before it can be judged immobile.
  static constexpr float kMovingSpeed = 1.0f;
  static constexpr float kImmobileSeconds = 1.5f;

  void Inject(GameManager& gameManager, di::SignalBus& signalBus);

  void OnSpawned(di::IMemoryPool& pool) override;
  void OnDespawned() override;
  /// Returns the ball to the pool that spawned it.
  void Dispose();
  void SetBallSkin(std::shared_ptr<const Sprite> sprite);
  /// Allows or suspends immobility checks; suspending also ends a check under way.
  void EnableImmobileCheck(bool enable);
  void ResetScale();

  bool ImmobileCheckEnabled() const { return _immobileCheckEnabled; }
  bool StartedMoving() const { return _startedMoving; }

  static void Describe(ComponentType<Ball>& type);

  void OnCollisionEnter2D(const Collision2D& collision) override;

 protected:
  void Update() override;

 private:
  bool AtRest() const;
  Routine CheckImmobile();
  void HandleLevelCompleted();

  float _gravityScale = 1.0f;
  Rigidbody2D* _rb2d = nullptr;
  AudioSource* _audioSource = nullptr;
  SpriteRenderer* _spriteRenderer = nullptr;
  GameManager* _gameManager = nullptr;
  di::SignalBus* _signalBus = nullptr;
  di::IMemoryPool* _pool = nullptr;
  bool _startedMoving = false;
  bool _checkingIfImmobile = false;
  bool _immobileCheckEnabled = false;
  Vec2 _initialScale{1.0f, 1.0f};
  RoutineHandle _immobileRoutine;
  rx::Disposable _disp;
};

}  // namespace bw
