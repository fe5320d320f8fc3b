/*
 * Measures a one-finger drag directly in screen pixels, with no view conversion: the starting step
 * has a zero delta, and later steps carry current minus previous.
 */
#include "platform/input/ScreenTransformGesture.h"

namespace bw {

void ScreenTransformGesture::StartMeasuring(const Touch& touch) { _step = {touch.screen, {}}; }

void ScreenTransformGesture::Measure(const Touch& /*touch*/, Vec2 previous, Vec2 current) {
  _step = {current, current - previous};
}

void ScreenTransformGesture::Emit(EGestureState state) {
  DragEvents<decltype(_step)>{Began, Changed, Ended, Cancelled}.Fire(state, _step);
}

}  // namespace bw
