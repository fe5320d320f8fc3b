#pragma once

#include "elements/IBehavioural.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Vec2.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Routine.h"

namespace bw {

class Animator;
class Collider2D;
class CollisionDetection;
class GameManager;
class PhysicsWorld;
class Rigidbody2D;

/// Turns the scene's gravity, once per try, to pull along the modifier's up axis when the ball
/// enters it during a run; its centre stops the ball. The gravity the level started with comes
/// back on every lost try and when the modifier is destroyed, so a turned gravity never
/// outlives its level. World gravity is shared: with several modifiers the last to act wins,
/// and each one that acted restores the starting gravity.
class GravityModifier : public Component, public IBehavioural {
 public:
  /// A ball already moving this closely along the up axis (cosine) is turned at the next frame.
  static constexpr float kAlongUpCosine = 0.9f;
  /// Otherwise the gravity turns this long after the entry.
  static constexpr float kTurnDelay = 0.1f;
  /// Slower than this (units per second), the ball has no direction.
  static constexpr float kStillSpeed = 1e-5f;

  CollisionDetection* _mainCollisionDetection = nullptr;
  CollisionDetection* _centerCollisionDetection = nullptr;
  Animator* _animator = nullptr;

  void Inject(GameManager& gameManager) { _gameManager = &gameManager; }

  void HandleTriggerEnter(Collider2D& other);
  void HandleCenterReached(Collider2D& other);
  /// Gives back the level's starting gravity if this modifier turned it; otherwise nothing.
  void ResetGravity();
  bool GravityModified() const { return _gravityModified; }

  /// The animation runs while the piece is on the board and stands still while it is held.
  void EnableItemBehaviour() override;
  void DisableItemBehaviour() override;

  static void Describe(ComponentType<GravityModifier>& type);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine ChangeGravity(Rigidbody2D* ball, LifeWatch ballWatch);

  GameManager* _gameManager = nullptr;
  PhysicsWorld* _world = nullptr;
  Vec2 _defaultGravity{};
  bool _gravityModified = false;
  RoutineHandle _gravityRoutine;
  rx::CompositeDisposable _subscriptions;
};

}  // namespace bw
