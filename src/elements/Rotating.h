#pragma once

#include "platform/di/Optional.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/tween/Tween.h"

namespace bw {

class GameManager;
class Rigidbody2D;

/// Spins its object without end: each `duration` seconds it turns by the short way from its
/// start angle to `rotation`, and on again by the same turn. Lost tries and the level's end do
/// not stop it; it ends with the scene.
///
/// An object with a kinematic body spins in the physics: each fixed step turns the body with
/// the angular velocity of the spin, so a ball resting on a wheel is carried round and a bar
/// sweeps the ball instead of jumping into it. Any other object is spun by a transform tween.
///
/// With `restartsAtLaunch` a spinning body goes back to its start angle at every release of the
/// ball and spins on from there, so the ball meets it at the same point of its turn however long
/// the player waited before the tap.
class Rotating : public Component {
 public:
  /// The world Z angle aimed at by each turn, degrees.
  float rotation = -180.0f;
  /// Seconds per turn.
  float duration = 1.0f;
  /// Back to the start angle at each release of the ball (spinning bodies only).
  bool restartsAtLaunch = false;

  /// The turn per loop from `startAngle` (world Z degrees): at most half a turn either way.
  static float TurnPerLoop(float rotation, float startAngle);
  /// Degrees per loop of the running spin; 0 before start.
  float Turn() const { return _turn; }

  static void Describe(ComponentType<Rotating>& type) {
    type.Field("rotation", &Rotating::rotation)
        .Field("duration", &Rotating::duration)
        .Field("restartsAtLaunch", &Rotating::restartsAtLaunch);
  }

  void Inject(di::Optional<GameManager> gameManager) { _gameManager = gameManager; }

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  /// The spin's world angle `seconds` after start, whole turns of the loops dropped.
  float AngleAt(double seconds) const;

  float _turn = 0.0f;
  float _startAngle = 0.0f;
  Tween _spin;
  Rigidbody2D* _body = nullptr;  // set while the spin goes through the physics
  double _elapsed = 0.0;
  GameManager* _gameManager = nullptr;
  rx::CompositeDisposable _subscriptions;
};

}  // namespace bw
