#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace bw {

/// A tween made of tweens laid out on one timeline. Add fresh tweens (made but not yet
/// updated); they leave the manager's own list and play as the sequence reaches them, each
/// reading its start values when its turn comes. Build the whole sequence before its first
/// update; it cannot change afterwards. Loops restart or go back and forth (yoyo); an
/// incremental loop restarts.
class Sequence : public Tween {
 public:
  Sequence() = default;

  /// Places `tween` at the end of the timeline.
  Sequence& Append(Tween tween);
  /// Places `tween` at the start time of the item added last, to play alongside it.
  Sequence& Join(Tween tween);
  /// Places `tween` at `seconds` from the start of the timeline.
  Sequence& Insert(float seconds, Tween tween);
  /// Adds `seconds` of nothing at the end of the timeline.
  Sequence& AppendInterval(float seconds);
  /// Runs `callback` when the timeline reaches its current end.
  Sequence& AppendCallback(std::function<void()> callback);
  /// Runs `callback` when the timeline reaches `seconds`.
  Sequence& InsertCallback(float seconds, std::function<void()> callback);

 private:
  using Tween::Tween;
  friend class TweenManager;
};

}  // namespace bw
