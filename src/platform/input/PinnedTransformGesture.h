#pragma once

#include "platform/core/Vec2.h"
#include "platform/input/ContinuousGesture.h"
#include "platform/input/GestureEvent.h"

namespace bw {

struct PinnedRotationEvent {
  /// The signed turn of the finger about the centre since the previous update, in degrees,
  /// counter-clockwise as seen on the screen positive.
  float deltaRotation = 0.0f;
  /// The axis of the turn: always +Z, the sign lives in `deltaRotation`.
  Vec3 rotationAxis{0.0f, 0.0f, 1.0f};
  Vec2 screenPosition{};
};

/// One finger turning about a fixed centre: the pivot of the hit target the finger landed on
/// (the object's world position for board targets, the rectangle's pivot for UI), taken when
/// the finger goes down. Each update reports the signed turn since the previous one. Steps
/// with the finger within `deadZonePx` of the centre turn nothing, since the angle there
/// jumps about.
class PinnedTransformGesture : public ContinuousGesture {
 public:
  float deadZonePx = 2.0f;

  GestureEvent<PinnedRotationEvent> Began;
  GestureEvent<PinnedRotationEvent> Changed;
  GestureEvent<PinnedRotationEvent> Ended;
  GestureEvent<PinnedRotationEvent> Cancelled;

  float DeltaRotation() const { return _step.deltaRotation; }
  Vec3 RotationAxis() const { return _step.rotationAxis; }

 protected:
  void StartMeasuring(const Touch& touch) override;
  void Measure(const Touch& touch, Vec2 previous, Vec2 current) override;
  void ClearStep() override { _step.deltaRotation = 0.0f; }
  void Emit(EGestureState state) override;

 private:
  /// The finger's angle about the centre, counter-clockwise on screen; false inside the dead
  /// zone.
  bool AngleOf(const Touch& touch, Vec2 screen, float& degrees) const;

  PinnedRotationEvent _step;
  float _lastAngle = 0.0f;
  bool _hasAngle = false;
};

}  // namespace bw
