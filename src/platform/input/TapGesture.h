#pragma once

#include "platform/input/Gesture.h"
#include "platform/input/GestureEvent.h"

namespace bw {

struct TapEvent {
  /// Where the finger went up, in screen pixels.
  Vec2 screenPosition{};
};

/// Recognises a finger that goes down and up on its object within a short time without moving
/// far. A drag that begins on the same finger takes it away, and the tap fails.
class TapGesture : public Gesture {
 public:
  /// How far the finger may stray from where it went down, in centimetres of screen.
  float maxMovementCm = 0.5f;
  /// The longest press, in seconds, that still counts as a tap.
  float maxDuration = 1.0f;

  GestureEvent<TapEvent> Tapped;

 protected:
  bool OnTouchMove(const Touch& touch) override;
  void OnTouchUp(const Touch& touch) override;

 private:
  bool WithinLimits(const Touch& touch) const;
};

}  // namespace bw
