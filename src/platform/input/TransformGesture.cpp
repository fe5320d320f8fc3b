#include "platform/input/TransformGesture.h"

#include "platform/input/InputSystem.h"

namespace bw {

void TransformGesture::StartMeasuring(const Touch& touch) {
  _step = {{}, Input()->ScreenToWorld(touch.screen), touch.screen};
}

void TransformGesture::Measure(const Touch& /*touch*/, Vec2 previous, Vec2 current) {
  // Both ends go through today's view, so a camera that moved since the last update does not
  // show up as finger movement.
  Vec2 from = Input()->ScreenToWorld(previous);
  Vec2 to = Input()->ScreenToWorld(current);
  _step = {to - from, to, current};
}

void TransformGesture::Emit(EGestureState state) {
  DragEvents<decltype(_step)>{Began, Changed, Ended, Cancelled}.Fire(state, _step);
}

}  // namespace bw
