#pragma once

#include <functional>

#include "platform/core/Vec2.h"
#include "platform/input/GestureEvent.h"

namespace bw {

class GameObject;
class ScreenTransformGesture;
class TapGesture;
class TransformGesture;

/// The drag and tap of a piece on the board, or the carry and tap of a tray entry, tied to their
/// handlers while the owner is enabled. A drag or carry taken away mid-way ends like a drop, so
/// a piece is never left lifted. The board's pieces, the tray entries and the lesson's plank and
/// entry are handled alike.
class PieceGestures {
 public:
  struct Handlers {
    std::function<void()> dragStarted;
    /// A drag: the finger's move since the last call, in world units. A carry: where the finger
    /// is, in screen pixels.
    std::function<void(Vec2)> dragged;
    std::function<void()> dragEnded;
    std::function<void()> tapped;
  };

  /// Ties the `TransformGesture` and `TapGesture` on `piece` (either may be missing) to
  /// `handlers`. Unbind before what the handlers capture dies.
  void Bind(GameObject& piece, Handlers handlers);
  /// The same for a tray entry: its `ScreenTransformGesture` carries a new piece.
  void BindCarry(GameObject& entry, Handlers handlers);
  void Unbind();

 private:
  void BindTap(GameObject& owner, const std::function<void()>& tapped);

  TransformGesture* _drag = nullptr;
  ScreenTransformGesture* _carry = nullptr;
  TapGesture* _tap = nullptr;
  GestureSubscription _began = 0;
  GestureSubscription _changed = 0;
  GestureSubscription _ended = 0;
  GestureSubscription _cancelled = 0;
  GestureSubscription _tapped = 0;
};

}  // namespace bw
