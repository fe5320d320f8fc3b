#pragma once

#include <functional>

#include "platform/core/Vec2.h"
#include "platform/input/GestureEvent.h"

namespace bw {

class GameObject;
class TapGesture;
class TransformGesture;

/// A piece's drag and tap on the board, tied to its handlers while the piece is enabled. A drag
/// taken away mid-way ends like a drop, so a piece is never left lifted. The board's pieces and
/// the lesson's plank are handled alike.
class PieceGestures {
 public:
  struct Handlers {
    std::function<void()> dragStarted;
    /// The finger's move since the last call, in world units.
    std::function<void(Vec2)> dragged;
    std::function<void()> dragEnded;
    std::function<void()> tapped;
  };

  /// Ties the `TransformGesture` and `TapGesture` on `piece` (either may be missing) to
  /// `handlers`. Unbind before what the handlers capture dies.
  void Bind(GameObject& piece, Handlers handlers);
  void Unbind();

 private:
  TransformGesture* _drag = nullptr;
  TapGesture* _tap = nullptr;
  GestureSubscription _began = 0;
  GestureSubscription _changed = 0;
  GestureSubscription _ended = 0;
  GestureSubscription _cancelled = 0;
  GestureSubscription _tapped = 0;
};

}  // namespace bw
