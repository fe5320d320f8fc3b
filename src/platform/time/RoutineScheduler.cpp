/*
 * Keeps started coroutines in a vector and resumes each when its wait is over. Start runs a
 * routine to its first wait, and Tick then checks the wait stored in its promise once per pass.
 * Stopping or finishing only marks an entry; Compact later destroys the marked frames and closes
 * the gaps.
 */
#include "platform/time/RoutineScheduler.h"

#include <algorithm>

#include "platform/time/AsyncOperation.h"

namespace bw {

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : _routines) {
    if (e.handle) e.handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(const void* owner, Routine routine) {
  if (!routine.Valid()) return {};
  Routine::Handle h = routine.Release();
  std::uint64_t id = _nextId++;
  _routines.push_back({h, owner, id, false, _tickDepth > 0});
  std::size_t index = _routines.size() - 1;
  if (!Resume(index)) {
    if (_tickDepth == 0) Compact();
    return {id};
  }
  return {id};
}

bool RoutineScheduler::Resume(std::size_t index) {
  Routine::Handle h = _routines[index].handle;
  std::uint64_t id = _routines[index].id;
  // Saved because a routine may start another while it runs, which nests this call: with 3
  // starting 4, _running goes 3, 4, 3.
  std::uint64_t outer = _running;
  _running = id;
  h.resume();
  _running = outer;
  // The vector may have grown while the routine ran; find the entry again by position.
  Entry& e = _routines[index];
  // A routine that stopped itself is only marked, and a finished one stays suspended at its end,
  // so in both cases the frame still exists for Compact to destroy.
  if (e.stopped || h.done()) {
    e.stopped = true;
    return false;
  }
  return true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& e : _routines) {
    if (e.id == handle.id) {
      e.stopped = true;
      break;
    }
  }
  // A coroutine must not be destroyed while it is executing, so removal waits when a tick or a
  // routine is under way.
  if (_tickDepth == 0 && _running == 0) Compact();
}

void RoutineScheduler::StopAllOf(const void* owner) {
  bool any = false;
  for (auto& e : _routines) {
    if (e.owner == owner && !e.stopped) {
      e.stopped = true;
      any = true;
    }
  }
  if (any && _tickDepth == 0 && _running == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (!handle) return false;
  for (const auto& e : _routines) {
    if (e.id == handle.id) return !e.stopped;
  }
  return false;
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(_routines.begin(), _routines.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::Tick(float gameSeconds, float unscaledSeconds) {
  ++_tickDepth;
  // Routines started during this pass are appended beyond `count` and are not visited by it.
  std::size_t count = _routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (_routines[i].stopped) continue;
    if (_routines[i].fresh) {
      _routines[i].fresh = false;
      continue;
    }
    RoutineWait& w = _routines[i].handle.promise().wait;
    bool due = false;
    switch (w.kind) {
      case RoutineWait::Kind::None:
      case RoutineWait::Kind::NextFrame:
        due = true;
        break;
      case RoutineWait::Kind::GameSeconds:
        // A wait of 1.5 with steps of 0.5 is due on the third visit. A step of 0 leaves it
        // unchanged.
        w.remaining -= gameSeconds;
        due = w.remaining <= 0.0;
        break;
      case RoutineWait::Kind::UnscaledSeconds:
        w.remaining -= unscaledSeconds;
        due = w.remaining <= 0.0;
        break;
      case RoutineWait::Kind::Until:
        due = w.predicate(w.predicateState);
        break;
      case RoutineWait::Kind::Operation:
        due = w.operation == nullptr || w.operation->IsDone();
        break;
    }
    if (due) Resume(i);
  }
  --_tickDepth;
  Compact();
}

void RoutineScheduler::Compact() {
  // By hand rather than with a partition algorithm, which may take a buffer from the heap.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _routines.size(); ++i) {
    if (_routines[i].stopped) {
      if (_routines[i].handle) _routines[i].handle.destroy();
      continue;
    }
    // Survivors move down in order, so routines keep resuming in the order they were started.
    if (kept != i) _routines[kept] = _routines[i];
    ++kept;
  }
  _routines.resize(kept);
}

}  // namespace bw
