/*
 * Fires game-time timers from a heap and main-thread hand-offs from a FIFO. Entries in both queues
 * carry a slot, a generation and a token rather than a client pointer, and the pair is resolved
 * just before each call, so entries of an unregistered client fall away without a search. A client
 * registers first; Schedule and Post ignore an id that no longer resolves.
 */
#include "platform/rx/FrameScheduler.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace bw::rx {

namespace {

FrameScheduler* gCurrent = nullptr;

// Frame times arrive as floats; a delay must not slip a frame over a rounding difference.
constexpr double kDueTolerance = 1e-6;

struct LaterFirst {
  template <class T>
  bool operator()(const T& a, const T& b) const {
    // The standard heap functions keep the greatest element in front, so the comparison is
    // reversed to bring the earliest there: with equal due times, order 5 fires before order 7.
    return a.due != b.due ? a.due > b.due : a.order > b.order;
  }
};

}  // namespace

FrameScheduler::~FrameScheduler() {
  // Another scheduler may have been installed since; that one must stay current.
  if (gCurrent == this) gCurrent = nullptr;
}

FrameScheduler* FrameScheduler::Current() { return gCurrent; }

void FrameScheduler::SetCurrent(FrameScheduler* scheduler) { gCurrent = scheduler; }

FrameScheduler::ClientId FrameScheduler::Register(Client* client) {
  std::uint32_t slot;
  if (!_freeSlots.empty()) {
    // A reused slot keeps the generation raised by Unregister, so ids of its former client do not
    // match the new one.
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  _slots[slot].client = client;
  return {slot, _slots[slot].generation};
}

void FrameScheduler::Unregister(ClientId id) {
  if (Resolve(id.slot, id.generation) == nullptr) return;
  Slot& slot = _slots[id.slot];
  slot.client = nullptr;
  ++slot.generation;  // timers and hand-offs still queued under the old generation are skipped
  _freeSlots.push_back(id.slot);
}

FrameScheduler::Client* FrameScheduler::Resolve(std::uint32_t slot, std::uint32_t generation) const {
  if (slot >= _slots.size() || _slots[slot].generation != generation) return nullptr;
  return _slots[slot].client;
}

void FrameScheduler::Schedule(ClientId id, double delay, std::uint64_t token) {
  if (Resolve(id.slot, id.generation) == nullptr) return;
  _timers.push_back({_now + std::max(delay, 0.0), _nextOrder++, id.slot, id.generation, token});
  std::push_heap(_timers.begin(), _timers.end(), LaterFirst{});
}

void FrameScheduler::Post(ClientId id, std::uint64_t token) {
  if (Resolve(id.slot, id.generation) == nullptr) return;
  _mainThread.Push({id.slot, id.generation, token});
}

void FrameScheduler::AdvanceGameTime(double seconds) {
  if (_advancing) {
    Log::Error("FrameScheduler: game time advanced from inside one of its own timers; ignored");
    return;
  }
  _advancing = true;
  if (seconds > 0.0) _now += seconds;
  // Timers set by callbacks in this pass get this number or a higher one, which is how the loop
  // tells them apart.
  const std::uint64_t setBefore = _nextOrder;
  while (!_timers.empty() && _timers.front().due <= _now + kDueTolerance) {
    std::pop_heap(_timers.begin(), _timers.end(), LaterFirst{});
    // Copied out because OnTimer may call Schedule, which can reallocate the heap.
    Timer timer = _timers.back();
    _timers.pop_back();
    if (timer.order >= setBefore) {
      // Parked outside the heap: pushed straight back, a due timer would be popped again without
      // end.
      _setDuringPass.push_back(timer);
      continue;
    }
    if (Client* client = Resolve(timer.slot, timer.generation)) client->OnTimer(timer.token);
  }
  for (const Timer& timer : _setDuringPass) {
    _timers.push_back(timer);
    std::push_heap(_timers.begin(), _timers.end(), LaterFirst{});
  }
  _setDuringPass.clear();
  _advancing = false;
}

void FrameScheduler::DrainMainThread() {
  if (_draining) {
    Log::Error("FrameScheduler: main-thread queue drained from inside a delivery; ignored");
    return;
  }
  _draining = true;
  // The size is read once, so a hand-off posted by a delivery stays queued for the next drain.
  for (std::size_t n = _mainThread.Size(); n > 0 && !_mainThread.Empty(); --n) {
    Posted posted = _mainThread.Pop();
    if (Client* client = Resolve(posted.slot, posted.generation)) client->OnMainThread(posted.token);
  }
  _draining = false;
}

}  // namespace bw::rx
