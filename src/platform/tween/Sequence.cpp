/*
 * Forwards each chained building call to the manager with this handle's index and generation; the
 * manager holds the timeline and decides whether it may still change. A handle without a manager
 * ignores the call but still returns itself, so chains keep working.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/tween/TweenManager.h"

namespace bw {

namespace {
// The manager takes any negative time as the current end, which is why the insert calls clamp
// their times to zero.
constexpr double kAtEnd = -1.0;
}

Sequence& Sequence::Append(Tween tween) {
  if (_manager != nullptr) _manager->AddToSequence(_index, _generation, tween, kAtEnd, false);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (_manager != nullptr) _manager->AddToSequence(_index, _generation, tween, kAtEnd, true);
  return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
  if (_manager != nullptr)
    _manager->AddToSequence(_index, _generation, tween, std::max(seconds, 0.0f), false);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (_manager != nullptr) _manager->AddInterval(_index, _generation, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (_manager != nullptr) _manager->AddCallback(_index, _generation, std::move(callback), kAtEnd);
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
  if (_manager != nullptr)
    _manager->AddCallback(_index, _generation, std::move(callback), std::max(seconds, 0.0f));
  return *this;
}

}  // namespace bw
