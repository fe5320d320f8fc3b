/*
 * Gives a gesture its finger and takes it back; `Fail`, `Cancel` and `OnDisable` all end in
 * `Release`, which clears serial, system and state together.
 */
#include "platform/input/Gesture.h"

namespace bw {

void Gesture::Release() {
  _touchSerial = 0;
  _input = nullptr;
  _state = EGestureState::Idle;
}

void Gesture::TakeTouch(InputSystem& input, const Touch& touch) {
  _input = &input;
  _touchSerial = touch.serial;
  _state = EGestureState::Possible;
  OnTouchDown(touch);
}

void Gesture::Fail() {
  _state = EGestureState::Failed;
  Release();
}

void Gesture::Cancel() {
  if (HasTouch()) OnTouchCancel();
  Release();
}

void Gesture::OnDisable() { Cancel(); }

}  // namespace bw
