/*
 * Implements the handle by looking up its record through the manager on each call, so a handle
 * whose record has ended or been reused finds nothing and the call does nothing. Settings that
 * shape the timing or the start go through a stricter lookup that refuses started or sequenced
 * tweens; the ease, clock, target and callbacks need only a live record.
 */
#include "platform/tween/Tween.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenRecord.h"

namespace bw {

using tweening::kNoRecord;
using tweening::TweenRecord;

TweenRecord* Tween::Record() const {
  return _manager != nullptr ? _manager->Live(_index, _generation) : nullptr;
}

TweenRecord* Tween::Unstarted(const char* setting) const {
  TweenRecord* r = Record();
  if (r == nullptr) return nullptr;
  // A sequence works out its length from the child's delay and loops when the child is added, so a
  // later change would not reach that length.
  if (r->started || r->parent != kNoRecord) {
    Log::Warning(std::string("Tween ") + setting +
                 " ignored: set it before the tween starts or joins a sequence");
    return nullptr;
  }
  return r;
}

bool Tween::IsActive() const {
  const TweenRecord* r = Record();
  // The target may have died since the manager last looked at this record, so it is checked here
  // as well.
  return r != nullptr && r->target.Alive();
}

void Tween::Kill(bool complete) {
  if (_manager != nullptr) _manager->Kill(_index, _generation, complete);
}

Tween& Tween::SetEase(EEase ease) {
  if (TweenRecord* r = Record()) r->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenRecord* r = Unstarted("delay")) r->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int loops, ELoopType type) {
  if (TweenRecord* r = Unstarted("loops")) {
    // -3 becomes -1, 0 becomes 1, and 4 stays 4.
    r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  if (TweenRecord* r = Unstarted("speed-based timing")) r->speedBased = speedBased;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (TweenRecord* r = Record()) r->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetTarget(LifeWatch target) {
  if (TweenRecord* r = Record()) r->target = std::move(target);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (TweenRecord* r = Unstarted("relative")) r->relative = relative;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  if (TweenRecord* r = Record()) r->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenRecord* r = Record()) r->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (TweenRecord* r = Record()) r->onKill = std::move(callback);
  return *this;
}

float Tween::Duration() const {
  // Until a speed-based tween starts, this field still holds its speed.
  const TweenRecord* r = Record();
  return r != nullptr ? static_cast<float>(r->duration) : 0.0f;
}

}  // namespace bw
