#pragma once

#include "platform/input/Gesture.h"
#include "platform/input/GestureEvent.h"

namespace bw {

/// The common course of drags and turns. The finger must move `minMovementCm` from where it
/// went down before the gesture begins and claims the finger (a tap on it then fails). Once
/// begun, each update of the finger is one step: Began (no movement yet), right away the first
/// Changed with all the movement since the finger went down, then one Changed per frame in
/// which the finger moved, and Ended when it lifts (or Cancelled when it is taken away). The
/// steps of one drag therefore add up to the whole movement of the finger.
/// The four events of a drag-like gesture, one per state it reports.
template <typename T>
struct DragEvents {
  GestureEvent<T>& began;
  GestureEvent<T>& changed;
  GestureEvent<T>& ended;
  GestureEvent<T>& cancelled;

  /// Fires the event of `state` with `step`; other states fire nothing.
  void Fire(EGestureState state, const T& step) {
    switch (state) {
      case EGestureState::Began:
        began.Fire(step);
        break;
      case EGestureState::Changed:
        changed.Fire(step);
        break;
      case EGestureState::Ended:
        ended.Fire(step);
        break;
      case EGestureState::Cancelled:
        cancelled.Fire(step);
        break;
      default:
        break;
    }
  }
};

class ContinuousGesture : public Gesture {
 public:
  /// How far the finger must move before the gesture begins, in centimetres of screen.
  float minMovementCm = 0.25f;

  /// True from Began to the end of the gesture.
  bool InProgress() const { return State() == EGestureState::Began || State() == EGestureState::Changed; }

 protected:
  /// Starts measuring from where the finger went down.
  virtual void StartMeasuring(const Touch& touch) = 0;
  /// Measures one step of the finger, from `previous` to `current` (screen pixels).
  virtual void Measure(const Touch& touch, Vec2 previous, Vec2 current) = 0;
  /// Clears the step so that Began, Ended and Cancelled report no movement.
  virtual void ClearStep() = 0;
  /// Fires the event of `state` with the step measured last.
  virtual void Emit(EGestureState state) = 0;

  void OnTouchDown(const Touch& touch) final;
  bool OnTouchMove(const Touch& touch) final;
  void OnTouchOwned(const Touch& touch) final;
  void OnTouchUp(const Touch& touch) final;
  void OnTouchCancel() final;

 private:
  /// Measures and reports a step; false when the gesture was let go during the report.
  bool Step(const Touch& touch);

  Vec2 _lastScreen{};
};

}  // namespace bw
