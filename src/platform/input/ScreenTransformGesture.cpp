#include "platform/input/ScreenTransformGesture.h"

namespace bw {

void ScreenTransformGesture::StartMeasuring(const Touch& touch) { _step = {touch.screen, {}}; }

void ScreenTransformGesture::Measure(const Touch& /*touch*/, Vec2 previous, Vec2 current) {
  _step = {current, current - previous};
}

void ScreenTransformGesture::Emit(EGestureState state) {
  switch (state) {
    case EGestureState::Began:
      Began.Fire(_step);
      break;
    case EGestureState::Changed:
      Changed.Fire(_step);
      break;
    case EGestureState::Ended:
      Ended.Fire(_step);
      break;
    case EGestureState::Cancelled:
      Cancelled.Fire(_step);
      break;
    default:
      break;
  }
}

}  // namespace bw
