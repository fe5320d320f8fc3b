#pragma once

#include "platform/input/ContinuousGesture.h"
#include "platform/input/GestureEvent.h"

namespace bw {

struct WorldDragEvent {
  /// How far the finger moved since the previous update, in world units.
  Vec2 worldDelta{};
  /// Where the finger is now, in world units and in screen pixels.
  Vec2 worldPosition{};
  Vec2 screenPosition{};
};

/// A one-finger drag on the board: each update reports the finger's displacement since the
/// previous update in world units, through the input system's view. Adding the deltas to an
/// object's position keeps it under the finger while the view stands still.
class TransformGesture : public ContinuousGesture {
 public:
  GestureEvent<WorldDragEvent> Began;
  GestureEvent<WorldDragEvent> Changed;
  GestureEvent<WorldDragEvent> Ended;
  GestureEvent<WorldDragEvent> Cancelled;

  Vec2 DeltaPosition() const { return _step.worldDelta; }
  Vec2 WorldPosition() const { return _step.worldPosition; }
  Vec2 ScreenPosition() const { return _step.screenPosition; }

 protected:
  void StartMeasuring(const Touch& touch) override;
  void Measure(const Touch& touch, Vec2 previous, Vec2 current) override;
  void ClearStep() override { _step.worldDelta = {}; }
  void Emit(EGestureState state) override;

 private:
  WorldDragEvent _step;
};

}  // namespace bw
