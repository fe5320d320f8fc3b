/*
 * Fails a tap as soon as a move breaks the travel or time limit, and checks both again at the
 * lift, when the finger must also still be over the object.
 */
#include "platform/input/TapGesture.h"

#include "platform/input/InputSystem.h"

namespace bw {

bool TapGesture::WithinLimits(const Touch& touch) const {
  return touch.maxTravel <= Input()->CmToPixels(maxMovementCm) && touch.time - touch.startTime <= maxDuration;
}

bool TapGesture::OnTouchMove(const Touch& touch) {
  if (!WithinLimits(touch)) {
    SetState(EGestureState::Failed);
    Release();
  }
  return false;
}

void TapGesture::OnTouchUp(const Touch& touch) {
  bool recognized = WithinLimits(touch) && Input()->HitsObject(GetGameObject(), touch.screen);
  Release();
  if (!recognized) return;
  SetState(EGestureState::Recognized);
  Tapped.Fire(TapEvent{touch.screen});
  // A handler may have changed the state, so only Recognized is reset.
  if (State() == EGestureState::Recognized) SetState(EGestureState::Idle);
}

}  // namespace bw
