#pragma once

#include "platform/input/ContinuousGesture.h"
#include "platform/input/GestureEvent.h"

namespace bw {

struct ScreenDragEvent {
  /// Where the finger is now, in screen pixels (top-left origin, y down).
  Vec2 screenPosition{};
  /// How far it moved since the previous update, in pixels.
  Vec2 screenDelta{};
};

/// A one-finger drag in screen space: each update reports where the finger is on the screen.
/// The tray uses it to carry a new piece under the finger.
class ScreenTransformGesture : public ContinuousGesture {
 public:
  GestureEvent<ScreenDragEvent> Began;
  GestureEvent<ScreenDragEvent> Changed;
  GestureEvent<ScreenDragEvent> Ended;
  GestureEvent<ScreenDragEvent> Cancelled;

  Vec2 ScreenPosition() const { return _step.screenPosition; }
  Vec2 DeltaScreenPosition() const { return _step.screenDelta; }

 protected:
  void StartMeasuring(const Touch& touch) override;
  void Measure(const Touch& touch, Vec2 previous, Vec2 current) override;
  void ClearStep() override { _step.screenDelta = {}; }
  void Emit(EGestureState state) override;

 private:
  ScreenDragEvent _step;
};

}  // namespace bw
