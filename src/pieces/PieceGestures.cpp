/*
 * Subscribes a set of handlers to the gesture components found on one object and keeps the
 * subscription ids to undo it later. `Bind` and `BindCarry` share the same id fields, so one
 * instance holds either a drag or a carry at a time, plus an optional tap.
 */
#include "pieces/PieceGestures.h"

#include "platform/input/ScreenTransformGesture.h"
#include "platform/input/TapGesture.h"
#include "platform/input/TransformGesture.h"
#include "platform/scene/GameObject.h"

namespace bw {

void PieceGestures::Bind(GameObject& piece, Handlers handlers) {
  // Must run before the ids are overwritten, or the earlier subscriptions could no longer be
  // removed.
  Unbind();
  _drag = piece.GetComponent<TransformGesture>();
  if (_drag) {
    // Each lambda copies its handler, so the subscriptions do not depend on `handlers` outliving
    // this call.
    _began = _drag->Began.Subscribe([f = handlers.dragStarted](const WorldDragEvent&) { f(); });
    _changed = _drag->Changed.Subscribe([f = handlers.dragged](const WorldDragEvent& e) { f(e.worldDelta); });
    _ended = _drag->Ended.Subscribe([f = handlers.dragEnded](const WorldDragEvent&) { f(); });
    _cancelled = _drag->Cancelled.Subscribe([f = handlers.dragEnded](const WorldDragEvent&) { f(); });
  }
  BindTap(piece, handlers.tapped);
}

void PieceGestures::BindCarry(GameObject& entry, Handlers handlers) {
  Unbind();
  _carry = entry.GetComponent<ScreenTransformGesture>();
  if (_carry) {
    _began = _carry->Began.Subscribe([f = handlers.dragStarted](const ScreenDragEvent&) { f(); });
    _changed =
        _carry->Changed.Subscribe([f = handlers.dragged](const ScreenDragEvent& e) { f(e.screenPosition); });
    _ended = _carry->Ended.Subscribe([f = handlers.dragEnded](const ScreenDragEvent&) { f(); });
    _cancelled = _carry->Cancelled.Subscribe([f = handlers.dragEnded](const ScreenDragEvent&) { f(); });
  }
  BindTap(entry, handlers.tapped);
}

void PieceGestures::BindTap(GameObject& owner, const std::function<void()>& tapped) {
  // An empty tap handler is not subscribed, since calling an empty `std::function` throws. The
  // drag handlers get no such check, so they must be set.
  _tap = tapped ? owner.GetComponent<TapGesture>() : nullptr;
  if (_tap) _tapped = _tap->Tapped.Subscribe([f = tapped](const TapEvent&) { f(); });
}

void PieceGestures::Unbind() {
  // The gestures are reached through plain pointers, so they must still exist here. Clearing the
  // pointers at the end makes a second call do nothing.
  if (_drag) {
    _drag->Began.Unsubscribe(_began);
    _drag->Changed.Unsubscribe(_changed);
    _drag->Ended.Unsubscribe(_ended);
    _drag->Cancelled.Unsubscribe(_cancelled);
  }
  if (_carry) {
    _carry->Began.Unsubscribe(_began);
    _carry->Changed.Unsubscribe(_changed);
    _carry->Ended.Unsubscribe(_ended);
    _carry->Cancelled.Unsubscribe(_cancelled);
  }
  if (_tap) _tap->Tapped.Unsubscribe(_tapped);
  _drag = nullptr;
  _carry = nullptr;
  _tap = nullptr;
  _began = _changed = _ended = _cancelled = _tapped = 0;
}

}  // namespace bw
