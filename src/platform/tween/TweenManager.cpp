/*
 * Runs tweens from a pool of records that grows in fixed blocks and is addressed by index plus
 * generation. Update passes each live top-level tween to Advance, which handles delay and startup,
 * renders the new position, runs callbacks and finishes the tween. A sequence renders by sweeping
 * its timeline and driving its children itself. Callbacks may end the tween being played, so a
 * Guard is checked again after they return. Ended records are only queued, then reset when the
 * outermost BusyScope closes, so references to them hold until then.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/tween/TweenRecord.h"

namespace bw {

using tweening::ERecordKind;
using tweening::ERecordState;
using tweening::kNoRecord;
using tweening::SequenceItem;
using tweening::TweenRecord;

namespace {

constexpr std::uint32_t kBlockSize = 64;

// Frame times arrive as floats; a tween must not run a frame late over a rounding difference.
constexpr double kTimeTolerance = 1e-6;

TweenManager* gCurrent = nullptr;

}  // namespace

/// Defers freeing records while callbacks may still be running inside them.
class TweenManager::BusyScope {
 public:
  // Scopes nest: a Kill inside an Update callback raises the count to 2, and only the outer
  // scope's end settles.
  explicit BusyScope(TweenManager& manager) : _manager(manager) { ++_manager._busy; }
  ~BusyScope() {
    if (--_manager._busy == 0) _manager.Settle();
  }

 private:
  TweenManager& _manager;
};

TweenManager::TweenManager() {
  // The first block is made now, not by the first tween of a level in the middle of play.
  GrowBlock();
}

TweenManager::~TweenManager() {
  // Destroying a manager that is not the current one leaves the current one registered.
  if (gCurrent == this) gCurrent = nullptr;
}

TweenManager* TweenManager::Current() { return gCurrent; }

void TweenManager::SetCurrent(TweenManager* manager) { gCurrent = manager; }

// Index 130 is slot 2 of block 2. Growth adds blocks without moving existing ones, so a record
// reference survives tweens being created in callbacks.
TweenRecord& TweenManager::Rec(std::uint32_t index) const {
  return _blocks[index / kBlockSize][index % kBlockSize];
}

// A record in the Finishing state counts as gone, so a tween killed again from its own OnKill is
// left alone.
TweenRecord* TweenManager::Live(std::uint32_t index, std::uint32_t generation) const {
  if (index >= _blocks.size() * kBlockSize) return nullptr;
  TweenRecord& r = Rec(index);
  return r.generation == generation && r.state == ERecordState::Alive ? &r : nullptr;
}

void TweenManager::GrowBlock() {
  const auto first = static_cast<std::uint32_t>(_blocks.size() * kBlockSize);
  _blocks.push_back(std::make_unique<TweenRecord[]>(kBlockSize));
  // Reserving for every record here keeps later pushes during play from reallocating these lists.
  _free.reserve(_blocks.size() * kBlockSize);
  _releasing.reserve(_blocks.size() * kBlockSize);
  _active.reserve(_blocks.size() * kBlockSize);
  // Pushed in descending order because Acquire takes from the back, so a new block is handed out
  // from its lowest index up.
  for (std::uint32_t i = kBlockSize; i-- > 0;) _free.push_back(first + i);
}

std::uint32_t TweenManager::Acquire() {
  if (_free.empty()) GrowBlock();
  const std::uint32_t index = _free.back();
  _free.pop_back();
  TweenRecord& r = Rec(index);
  r.state = ERecordState::Alive;
  // The generation is stored with the index so that an old entry can be told from a new tween in
  // the same slot.
  _active.push_back({index, r.generation});
  ++_alive;
  return index;
}

Tween TweenManager::NewValue(int dims, Getter getter, Setter setter, const float* end, float duration,
                             bool angle, ERotateMode mode) {
  const std::uint32_t index = Acquire();
  TweenRecord& r = Rec(index);
  r.kind = ERecordKind::Value;
  r.dims = dims;
  std::copy(end, end + dims, r.end);
  r.duration = duration;
  r.angle = angle;
  r.rotateMode = mode;
  // Add is treated as a relative tween: Startup takes the given angle itself as the change.
  r.relative = angle && mode == ERotateMode::Add;
  r.get = std::move(getter);
  r.set = std::move(setter);
  return Tween(this, index, r.generation);
}

Tween TweenManager::NewPath(Getter getter, Setter setter, std::span<const Vec2> waypoints, float duration,
                            EPathType type) {
  if (waypoints.empty()) Log::Warning("Path tween with no waypoints: it stays where it starts");
  const std::uint32_t index = Acquire();
  TweenRecord& r = Rec(index);
  r.kind = ERecordKind::Path;
  r.dims = 2;
  r.pathType = type;
  r.waypoints.assign(waypoints.begin(), waypoints.end());
  // Holds a speed instead if SetSpeedBased is called; Startup then converts it.
  r.duration = duration;
  r.get = std::move(getter);
  r.set = std::move(setter);
  return Tween(this, index, r.generation);
}

Sequence TweenManager::NewSequence() {
  const std::uint32_t index = Acquire();
  TweenRecord& r = Rec(index);
  r.kind = ERecordKind::Sequence;
  // Starts empty and grows as items are added.
  r.duration = 0.0;
  return Sequence(this, index, r.generation);
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
  // The outer call is still walking the active list, and a nested pass would advance the same
  // tweens twice.
  if (_updating) {
    Log::Error("TweenManager::Update called from inside a tween callback; ignored");
    return;
  }
  _updating = true;
  {
    BusyScope busy(*this);
    const double scaled = std::max(scaledDt, 0.0f);
    const double unscaled = std::max(unscaledDt, 0.0f);
    // Tweens made by callbacks land past `count` and first move next frame.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Copied, because a callback that creates tweens can make the list reallocate.
      const ActiveEntry entry = _active[i];
      TweenRecord& r = Rec(entry.index);
      // Children are skipped since their sequence plays them; advancing them here too would move
      // them twice.
      if (r.generation != entry.generation || r.state != ERecordState::Alive || r.parent != kNoRecord)
        continue;
      Advance(entry.index, r.unscaled ? unscaled : scaled);
    }
  }
  _updating = false;
}

void TweenManager::KillAll(bool complete) {
  BusyScope busy(*this);
  // Tweens created by callbacks during this call lie past the count and survive it. Children are
  // left to end with their sequences.
  const std::size_t count = _active.size();
  for (std::size_t i = 0; i < count; ++i) {
    const ActiveEntry entry = _active[i];
    if (Live(entry.index, entry.generation) && Rec(entry.index).parent == kNoRecord) {
      Kill(entry.index, entry.generation, complete);
    }
  }
}

// More than a query: if the target has died, it also discards the tween silently. After false, the
// caller must stop working on the tween.
bool TweenManager::StillRunning(Guard guard) {
  TweenRecord& r = Rec(guard.index);
  if (r.generation != guard.generation || r.state != ERecordState::Alive) return false;
  if (!r.target.Alive()) {
    Discard(guard.index);
    return false;
  }
  return true;
}

void TweenManager::Advance(std::uint32_t index, double dt) {
  TweenRecord& r = Rec(index);
  const Guard guard{index, r.generation};
  if (!StillRunning(guard)) return;
  if (!r.started) {
    r.delayElapsed += dt;
    if (r.delayElapsed < r.delay - kTimeTolerance) return;
    // Time beyond the delay is kept: with a delay of 0.5 and 0.52 elapsed, the tween starts 0.02
    // seconds in.
    dt = std::max(r.delayElapsed - r.delay, 0.0);
    Startup(index);
    if (!StillRunning(guard)) return;
  }
  r.position += dt;
  const double total = r.TotalTime();
  const bool finished = r.position >= total - kTimeTolerance;
  // Snapping to the total makes the last render use the exact end, even if the frame overshot it
  // or fell just short within the tolerance.
  if (finished) r.position = total;
  if (!Render(index, r.position, guard, finished)) return;
  if (r.onUpdate) {
    r.onUpdate();
    if (!StillRunning(guard)) return;
  }
  if (finished) Finish(index);
}

void TweenManager::Startup(std::uint32_t index) {
  TweenRecord& r = Rec(index);
  // Set before the getter and OnStart run, so a Kill(true) from OnStart does not start the tween a
  // second time and timing settings made there are refused.
  r.started = true;
  if (r.kind == ERecordKind::Value) {
    r.get(r.start);
    // From a start of 10 with an end of 4, the change is 4 when relative and -6 otherwise.
    for (int d = 0; d < r.dims; ++d) r.change[d] = r.relative ? r.end[d] : r.end[d] - r.start[d];
    // From 350 to 10 this turns by 20 degrees instead of -340.
    if (r.angle && r.rotateMode == ERotateMode::ShortWay && !r.relative)
      r.change[0] = math::DeltaAngle(r.start[0], r.end[0]);
  } else if (r.kind == ERecordKind::Path) {
    float at[2];
    r.get(at);
    const Vec2 start{at[0], at[1]};
    r.path.Build(r.pathType, start, r.waypoints, r.relative ? start : Vec2{});
  }
  if (r.speedBased && r.kind != ERecordKind::Sequence) {
    // Until now the duration held the speed. The conversion has to follow the code above, which
    // works out the change or path to measure: a distance of 6 at speed 3 lasts 2 seconds.
    const double speed = r.duration;
    if (speed <= 0.0) Log::Warning("Speed-based tween with a speed of zero or less completes at once");
    r.duration = speed > 0.0 ? r.Distance() / speed : 0.0;
  }
  if (r.onStart) r.onStart();
}

// The guard names the top-level tween, even when the index is a child deep inside nested
// sequences, so false means the whole tree must stop.
bool TweenManager::Render(std::uint32_t index, double position, Guard guard, bool closing) {
  TweenRecord& r = Rec(index);
  if (r.kind == ERecordKind::Sequence) return RenderSequence(index, position, guard, closing);
  r.Apply(position, closing);
  // PlayChild compares against this to skip children that have not moved.
  r.rendered = position;
  return StillRunning(guard);
}

// Moves from the last rendered place to the new one pass by pass, so a long frame skips no items.
// With a duration of 2 and restarting loops, going from 1.5 to 4.5 sweeps 1.5 to 2, rewinds,
// sweeps 0 to 2, rewinds, then sweeps 0 to 0.5.
bool TweenManager::RenderSequence(std::uint32_t index, double position, Guard guard, bool closing) {
  TweenRecord& s = Rec(index);
  const bool yoyo = s.loopType == ELoopType::Yoyo;
  std::int64_t loop;
  double fraction;
  s.Split(position, closing, loop, fraction);
  // A negative rendered position means nothing has been played yet, so the walk begins at the
  // start of the first pass.
  std::int64_t current = s.rendered < 0.0 ? 0 : s.renderedLoop;
  double time = s.rendered < 0.0 ? 0.0 : s.renderedTime;
  while (current < loop) {
    // Odd passes of a yoyo run backwards, from the duration down to 0.
    const bool forward = !(yoyo && (current & 1) != 0);
    const double passEnd = forward ? s.duration : 0.0;
    if (!Sweep(index, time, passEnd, guard)) return false;
    ++current;
    if (yoyo) {
      time = passEnd;
    } else {
      // A yoyo carries on from where the pass ended; other loops must first put the children back
      // to their starts.
      if (!Rewind(index, guard)) return false;
      time = 0.0;
    }
    // Lets callbacks fire again in a later pass. Children are left out because PlayChild clears
    // their flag when they move off their end.
    for (SequenceItem& item : s.items) {
      if (item.child == kNoRecord) item.done = false;
    }
  }
  const double target = (yoyo && (loop & 1) != 0) ? s.duration * (1.0 - fraction) : s.duration * fraction;
  if (!Sweep(index, time, target, guard)) return false;
  s.renderedLoop = loop;
  s.renderedTime = target;
  s.rendered = position;
  return true;
}

bool TweenManager::Sweep(std::uint32_t index, double from, double to, Guard guard) {
  TweenRecord& s = Rec(index);
  if (to >= from) {
    // Forward: everything reached, in timeline order, so a tween placed after another reads
    // its start values only once the earlier one has played out.
    for (std::size_t i = 0; i < s.items.size() && s.items[i].at <= to + kTimeTolerance; ++i) {
      SequenceItem& item = s.items[i];
      if (item.child != kNoRecord) {
        // The time may lie far past the child's end; PlayChild clamps it, so the child lands on
        // its end values before the next item is handled.
        if (!PlayChild(item, to - item.at, guard)) return false;
      } else if (!item.done) {
        item.done = true;
        if (item.callback) {
          item.callback();
          if (!StillRunning(guard)) return false;
        }
      }
    }
    return true;
  }
  // Backward (a yoyo pass): started tweens only, latest first; callbacks stay silent.
  for (std::size_t i = s.items.size(); i-- > 0;) {
    SequenceItem& item = s.items[i];
    // Also skips items placed later than the point the timeline is coming back from.
    if (item.child == kNoRecord || item.at > from || !Rec(item.child).started) continue;
    if (!PlayChild(item, std::max(0.0, to - item.at), guard)) return false;
  }
  return true;
}

// Goes latest first, so when several children move the same value, the earliest one's start is
// written last. Children are not started again and keep the start values they first read.
bool TweenManager::Rewind(std::uint32_t index, Guard guard) {
  TweenRecord& s = Rec(index);
  for (std::size_t i = s.items.size(); i-- > 0;) {
    SequenceItem& item = s.items[i];
    if (item.child == kNoRecord || !Rec(item.child).started) continue;
    if (!PlayChild(item, 0.0, guard)) return false;
  }
  return true;
}

// Returns false only when the guarded top-level tween has stopped. A child that is dead or still
// waiting returns true, so the rest of the timeline plays on.
bool TweenManager::PlayChild(SequenceItem& item, double time, Guard guard) {
  TweenRecord& c = Rec(item.child);
  const auto childAlive = [&] { return c.generation == item.generation && c.state == ERecordState::Alive; };
  if (!childAlive()) return true;
  if (!c.target.Alive()) {
    Discard(item.child);
    return true;
  }
  if (!c.started) {
    if (time < c.delay - kTimeTolerance) return true;
    Startup(item.child);
    if (!StillRunning(guard)) return false;
    if (!childAlive()) return true;
  }
  const double total = c.TotalTime();
  // Converts to the child's own clock: 1 second after its place on the timeline, a child with a
  // delay of 0.5 is at 0.5.
  double position = std::clamp(time - c.delay, 0.0, total);
  if (position >= total - kTimeTolerance) position = total;
  // Forward sweeps visit every item from the beginning, so without this a finished child would run
  // its OnUpdate again on each frame.
  if (c.rendered >= 0.0 && position == c.rendered) return true;
  const bool done = position >= total;
  if (!Render(item.child, position, guard, done)) return false;
  if (!childAlive()) return true;
  if (c.onUpdate) {
    c.onUpdate();
    if (!StillRunning(guard)) return false;
  }
  if (!done) {
    // Moving off the end lets OnComplete run again when a later pass reaches it.
    item.done = false;
  } else if (!item.done) {
    item.done = true;
    if (c.onComplete) {
      c.onComplete();
      if (!StillRunning(guard)) return false;
    }
  }
  return true;
}

void TweenManager::Finish(std::uint32_t index) {
  TweenRecord& r = Rec(index);
  // Changed before the callbacks, so a Kill made from them finds no live record and cannot end the
  // tween twice.
  r.state = ERecordState::Finishing;
  if (r.onComplete) r.onComplete();
  if (r.onKill) r.onKill();
  EndChildren(index, true);
  Release(index);
}

void TweenManager::Kill(std::uint32_t index, std::uint32_t generation, bool complete) {
  TweenRecord* r = Live(index, generation);
  if (r == nullptr) return;
  if (r->parent != kNoRecord) {
    Log::Warning("A tween inside a sequence ends with its sequence; Kill ignored");
    return;
  }
  // Kill may be called outside Update; without this scope Release would reset child records at
  // once, while EndChildren is still walking the items.
  BusyScope busy(*this);
  const Guard guard{index, generation};
  if (!StillRunning(guard)) return;
  if (!complete) {
    r->state = ERecordState::Finishing;
    if (r->onKill) r->onKill();
    EndChildren(index, true);
    Release(index);
    return;
  }
  // A tween killed during its delay still needs its start values before it can jump to its end.
  if (!r->started) {
    Startup(index);
    if (!StillRunning(guard)) return;
  }
  if (r->loops >= 0) {
    r->position = r->TotalTime();
  } else if (r->duration > 0.0) {
    // With a duration of 1, position 2.5 jumps to 3; a position exactly on 2 also goes to 3.
    r->position = (std::floor(r->position / r->duration) + 1.0) * r->duration;
  }
  if (!Render(index, r->position, guard, true)) return;
  if (r->onUpdate) {
    r->onUpdate();
    if (!StillRunning(guard)) return;
  }
  Finish(index);
}

// Ends a tween whose target has died, with no callbacks for it or its children.
void TweenManager::Discard(std::uint32_t index) {
  EndChildren(index, false);
  Release(index);
}

void TweenManager::EndChildren(std::uint32_t index, bool notify) {
  TweenRecord& s = Rec(index);
  for (SequenceItem& item : s.items) {
    if (item.child == kNoRecord) continue;
    TweenRecord& c = Rec(item.child);
    // A child discarded earlier was already released; releasing it again would count it down twice
    // and queue its slot twice.
    if (c.generation != item.generation || c.state != ERecordState::Alive) continue;
    // A child with a dead target ends silently, and so does everything nested inside it.
    const bool tell = notify && c.target.Alive();
    c.state = ERecordState::Finishing;
    if (tell && c.onKill) c.onKill();
    EndChildren(item.child, tell);
    Release(item.child);
  }
}

void TweenManager::Release(std::uint32_t index) {
  Rec(index).state = ERecordState::Dead;
  --_alive;
  _releasing.push_back(index);
  if (_busy == 0) Settle();
}

void TweenManager::Settle() {
  // Keeps the count above zero, so anything released during a reset joins the queue being drained
  // instead of starting a nested Settle.
  ++_busy;
  while (!_releasing.empty()) {
    const std::uint32_t index = _releasing.back();
    _releasing.pop_back();
    Rec(index).Reset();
    _free.push_back(index);
  }
  // Children that joined a sequence are dropped here too; their records stay alive and are reached
  // through the sequence's items.
  std::erase_if(_active, [this](const ActiveEntry& e) {
    const TweenRecord& r = Rec(e.index);
    return r.generation != e.generation || r.state != ERecordState::Alive || r.parent != kNoRecord;
  });
  --_busy;
}

tweening::TweenRecord* TweenManager::Editable(std::uint32_t sequence, std::uint32_t generation) {
  TweenRecord* s = Live(sequence, generation);
  if (s == nullptr) return nullptr;
  if (s->started || s->parent != kNoRecord) {
    Log::Warning("A sequence cannot change once it has started or been placed in another");
    return nullptr;
  }
  return s;
}

void TweenManager::AddToSequence(std::uint32_t sequence, std::uint32_t generation, Tween child, double at,
                                 bool join) {
  TweenRecord* s = Editable(sequence, generation);
  if (s == nullptr) return;
  // An index has meaning only within its own manager, so the manager is compared before the
  // lookup.
  TweenRecord* c = child._manager == this ? Live(child._index, child._generation) : nullptr;
  if (c == nullptr || c->started || c->parent != kNoRecord || child._index == sequence) {
    Log::Warning("Only a fresh tween of this manager can be added to a sequence, and only once");
    return;
  }
  if (c->loops < 0) {
    Log::Warning("An endless tween inside a sequence plays once");
    // The sequence needs a finite length from each child to place whatever is appended after it.
    c->loops = 1;
  }
  if (c->speedBased) {
    Log::Warning("Speed-based timing is not available inside a sequence; the speed is read as a duration");
    // The distance is known only when the child starts, but the timeline needs its length now.
    c->speedBased = false;
  }
  if (join) at = s->lastAt;
  if (at < 0.0) at = s->duration;  // append
  c->parent = sequence;
  SequenceItem item;
  item.at = at;
  item.child = child._index;
  item.generation = child._generation;
  // Keeps the items sorted by time, as Sweep relies on. A new item goes after those with the same
  // time, so ties play in the order they were added.
  const auto place = std::upper_bound(s->items.begin(), s->items.end(), at,
                                      [](double t, const SequenceItem& other) { return t < other.at; });
  s->items.insert(place, std::move(item));
  s->lastAt = at;
  // In a sequence of 2 seconds, a 1-second tween placed at 1 with a delay of 0.5 extends the
  // length to 2.5.
  s->duration = std::max(s->duration, at + c->delay + c->TotalTime());
}

void TweenManager::AddCallback(std::uint32_t sequence, std::uint32_t generation,
                               std::function<void()> callback, double at) {
  TweenRecord* s = Editable(sequence, generation);
  if (s == nullptr) return;
  if (at < 0.0) at = s->duration;
  SequenceItem item;
  item.at = at;
  item.callback = std::move(callback);
  const auto place = std::upper_bound(s->items.begin(), s->items.end(), at,
                                      [](double t, const SequenceItem& other) { return t < other.at; });
  s->items.insert(place, std::move(item));
  s->lastAt = at;
  // A callback takes no time itself, but one placed at 5 stretches a 3-second sequence to 5.
  s->duration = std::max(s->duration, at);
}

void TweenManager::AddInterval(std::uint32_t sequence, std::uint32_t generation, double seconds) {
  TweenRecord* s = Editable(sequence, generation);
  if (s == nullptr) return;
  // Set before the length grows: after a 1-second interval on a 2-second sequence, Join places at
  // 2 and Append at 3.
  s->lastAt = s->duration;
  s->duration += std::max(seconds, 0.0);
}

}  // namespace bw
