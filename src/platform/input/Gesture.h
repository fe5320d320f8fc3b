#pragma once

#include <cstdint>

#include "platform/input/Touch.h"
#include "platform/scene/Component.h"

namespace bw {

class InputSystem;

/// Where a gesture stands with the finger it follows. Taps go Idle → Possible → Recognized;
/// drags and turns go Idle → Possible → Began → Changed … → Ended or Cancelled. Failed,
/// Recognized, Ended and Cancelled last only while their event is being fired; the gesture
/// is Idle again afterwards.
enum class EGestureState { Idle, Possible, Began, Changed, Ended, Cancelled, Failed, Recognized };

/// The base of the gestures: a component that follows at most one finger at a time, handed to
/// it by the input system when the finger lands on its object's hit target. Disabling the
/// gesture (or deactivating its object) lets go of its finger at once; a drag under way is
/// cancelled. Settings are public fields, set in scene files.
class Gesture : public Component {
 public:
  EGestureState State() const { return _state; }
  /// True while a finger is being followed (from Possible to the end of the gesture).
  bool HasTouch() const { return _touchSerial != 0; }

 protected:
  /// The input system's calls, each with the finger as it is now. `OnTouchMove` returns true to
  /// claim the finger: the system then fails every other gesture on it and calls
  /// `OnTouchOwned`. Only the owner hears about the finger from then on.
  virtual void OnTouchDown(const Touch& /*touch*/) {}
  virtual bool OnTouchMove(const Touch& /*touch*/) { return false; }
  virtual void OnTouchOwned(const Touch& /*touch*/) {}
  virtual void OnTouchUp(const Touch& /*touch*/) {}
  /// The finger was taken away (device cancel, the gesture disabled): end without success.
  virtual void OnTouchCancel() {}

  void SetState(EGestureState state) { _state = state; }
  /// Lets go of the finger and goes back to Idle.
  void Release();
  /// The system that handed over the current finger; null while Idle.
  InputSystem* Input() const { return _input; }

  void OnDisable() final;

 private:
  friend class InputSystem;

  void TakeTouch(InputSystem& input, const Touch& touch);
  bool Holds(std::uint64_t serial) const { return serial != 0 && _touchSerial == serial; }
  /// Another gesture claimed the finger.
  void Fail();
  /// The finger is gone without an end: a drag under way reports Cancelled.
  void Cancel();

  InputSystem* _input = nullptr;
  std::uint64_t _touchSerial = 0;
  EGestureState _state = EGestureState::Idle;
};

}  // namespace bw
