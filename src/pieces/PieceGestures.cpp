#include "pieces/PieceGestures.h"

#include "platform/input/TapGesture.h"
#include "platform/input/TransformGesture.h"
#include "platform/scene/GameObject.h"

namespace bw {

void PieceGestures::Bind(GameObject& piece, Handlers handlers) {
  Unbind();
  _drag = piece.GetComponent<TransformGesture>();
  _tap = piece.GetComponent<TapGesture>();
  if (_drag) {
    _began = _drag->Began.Subscribe([f = handlers.dragStarted](const WorldDragEvent&) { f(); });
    _changed = _drag->Changed.Subscribe([f = handlers.dragged](const WorldDragEvent& e) { f(e.worldDelta); });
    _ended = _drag->Ended.Subscribe([f = handlers.dragEnded](const WorldDragEvent&) { f(); });
    _cancelled = _drag->Cancelled.Subscribe([f = handlers.dragEnded](const WorldDragEvent&) { f(); });
  }
  if (_tap) _tapped = _tap->Tapped.Subscribe([f = handlers.tapped](const TapEvent&) { f(); });
}

void PieceGestures::Unbind() {
  if (_drag) {
    _drag->Began.Unsubscribe(_began);
    _drag->Changed.Unsubscribe(_changed);
    _drag->Ended.Unsubscribe(_ended);
    _drag->Cancelled.Unsubscribe(_cancelled);
  }
  if (_tap) _tap->Tapped.Unsubscribe(_tapped);
  _drag = nullptr;
  _tap = nullptr;
  _began = _changed = _ended = _cancelled = _tapped = 0;
}

}  // namespace bw
