#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/tween/Tween.h"

namespace bw {

/// Spins its object without end: each `duration` seconds it turns by the short way from its
/// start angle to `rotation`, and on again by the same turn. Lost tries and the level's end do
/// not stop it; it ends with the scene.
class Rotating : public Component {
 public:
  /// The world Z angle aimed at by each turn, degrees.
  float rotation = -180.0f;
  /// Seconds per turn.
  float duration = 1.0f;

  /// The turn per loop from `startAngle` (world Z degrees): at most half a turn either way.
  static float TurnPerLoop(float rotation, float startAngle);
  /// Degrees per loop of the running spin; 0 before start.
  float Turn() const { return _turn; }

  static void Describe(ComponentType<Rotating>& type) {
    type.Field("rotation", &Rotating::rotation).Field("duration", &Rotating::duration);
  }

 protected:
  void Start() override;

 private:
  float _turn = 0.0f;
  Tween _spin;
};

}  // namespace bw
