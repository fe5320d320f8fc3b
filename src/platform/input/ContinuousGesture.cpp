/*
 * Runs a drag-like gesture through its states: passing the threshold claims the finger, and each
 * later change of position goes through `Step`, which measures and then emits. Handlers run inside
 * `Emit` and may let go of the finger, so state is checked again after it.
 */
#include "platform/input/ContinuousGesture.h"

#include "platform/input/InputSystem.h"

namespace bw {

void ContinuousGesture::OnTouchDown(const Touch& touch) {
  _lastScreen = touch.screen;
  ClearStep();
  StartMeasuring(touch);
}

bool ContinuousGesture::OnTouchMove(const Touch& touch) {
  if (InProgress()) {
    if (touch.screen != _lastScreen) Step(touch);
    return false;
  }
  float distance = Vec2::Distance(touch.screen, touch.startScreen);
  // The first test keeps a still finger from claiming when `minMovementCm` is 0.
  return distance > 0.0f && distance >= Input()->CmToPixels(minMovementCm);
}

void ContinuousGesture::OnTouchOwned(const Touch& touch) {
  SetState(EGestureState::Began);
  ClearStep();
  Emit(EGestureState::Began);
  // A Began handler may have disabled the gesture; it must then hear nothing more.
  if (!HasTouch()) return;
  // `_lastScreen` is still the press position, so this step covers the whole movement so far.
  Step(touch);
}

bool ContinuousGesture::Step(const Touch& touch) {
  Vec2 previous = _lastScreen;
  _lastScreen = touch.screen;
  SetState(EGestureState::Changed);
  Measure(touch, previous, touch.screen);
  Emit(EGestureState::Changed);
  return HasTouch();
}

void ContinuousGesture::OnTouchUp(const Touch& touch) {
  if (!InProgress()) {
    Release();
    return;
  }
  if (touch.screen != _lastScreen && !Step(touch)) return;
  SetState(EGestureState::Ended);
  ClearStep();
  Emit(EGestureState::Ended);
  if (State() == EGestureState::Ended) Release();
}

void ContinuousGesture::OnTouchCancel() {
  if (!InProgress()) return;
  SetState(EGestureState::Cancelled);
  ClearStep();
  Emit(EGestureState::Cancelled);
}

}  // namespace bw
