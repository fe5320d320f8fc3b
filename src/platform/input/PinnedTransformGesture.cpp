#include "platform/input/PinnedTransformGesture.h"

#include <cmath>

#include "platform/core/MathUtil.h"
#include "platform/input/InputSystem.h"

namespace bw {

bool PinnedTransformGesture::AngleOf(const Touch& touch, Vec2 screen, float& degrees) const {
  // The dead zone is measured on the screen, where the finger is, whatever the target's space.
  Vec2 pivotScreen =
      touch.targetSpace == EHitSpace::Screen ? touch.targetPivot : Input()->WorldToScreen(touch.targetPivot);
  if (Vec2::Distance(screen, pivotScreen) <= deadZonePx) return false;
  Vec2 arm;
  if (touch.targetSpace == EHitSpace::Screen) {
    // Screen y grows downwards; flip it so that counter-clockwise on the screen is positive.
    arm = {screen.x - pivotScreen.x, pivotScreen.y - screen.y};
  } else {
    arm = Input()->ScreenToWorld(screen) - touch.targetPivot;
  }
  degrees = std::atan2(arm.y, arm.x) * math::kRad2Deg;
  return true;
}

void PinnedTransformGesture::StartMeasuring(const Touch& touch) {
  _step = {0.0f, {0.0f, 0.0f, 1.0f}, touch.screen};
  _hasAngle = AngleOf(touch, touch.screen, _lastAngle);
}

void PinnedTransformGesture::Measure(const Touch& touch, Vec2 /*previous*/, Vec2 current) {
  _step.screenPosition = current;
  _step.deltaRotation = 0.0f;
  float angle = 0.0f;
  if (!AngleOf(touch, current, angle)) return;
  if (_hasAngle) _step.deltaRotation = math::DeltaAngle(_lastAngle, angle);
  _lastAngle = angle;
  _hasAngle = true;
}

void PinnedTransformGesture::Emit(EGestureState state) {
  DragEvents<decltype(_step)>{Began, Changed, Ended, Cancelled}.Fire(state, _step);
}

}  // namespace bw
