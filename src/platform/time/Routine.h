#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "platform/time/RoutineFrames.h"

namespace bw {

class AsyncOperation;

/// What a suspended routine waits for; the scheduler reads it after every resume.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameSeconds, UnscaledSeconds, Until, Operation };
  Kind kind = Kind::None;
  double remaining = 0.0;
  bool (*predicate)(void*) = nullptr;
  void* predicateState = nullptr;
  const AsyncOperation* operation = nullptr;
};

/// A timed routine written as a coroutine:
///
///     Routine Ball::WatchImmobility() {
///       co_await WaitForSeconds(1.5f);
///       ...
///     }
///
/// It does nothing until a component starts it (`Component::StartRoutine`); it then runs up to
/// its first wait at once. Write routines as member functions or free functions taking their
/// inputs by value — a lambda's captures do not live in the routine.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
    // Frames are reused: a routine started in a steady frame takes nothing from the heap.
    static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      detail::FreeRoutineFrame(frame, size);
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  /// Hands the coroutine over to its new owner (the scheduler).
  Handle Release() { return std::exchange(_handle, {}); }
  bool Valid() const { return static_cast<bool>(_handle); }

 private:
  explicit Routine(Handle h) : _handle(h) {}
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits this long of game time (frozen while paused).
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
  return {{RoutineWait::Kind::GameSeconds, seconds, nullptr, nullptr, nullptr}};
}
/// Waits this long of real time, also while paused.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
  return {{RoutineWait::Kind::UnscaledSeconds, seconds, nullptr, nullptr, nullptr}};
}
/// Resumes at the next frame's update pass.
inline detail::WaitAwaiter NextFrame() {
  return {{RoutineWait::Kind::NextFrame, 0, nullptr, nullptr, nullptr}};
}
/// Resumes at the first update pass at which the operation is done.
inline detail::WaitAwaiter WaitFor(const AsyncOperation& op) {
  return {{RoutineWait::Kind::Operation, 0, nullptr, nullptr, &op}};
}

/// Resumes at the first update pass at which `predicate()` holds; the predicate lives in the
/// routine's frame, so it may capture locals of the routine.
template <typename Predicate>
struct WaitUntil {
  Predicate predicate;
  explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
  bool await_ready() { return predicate(); }
  void await_suspend(Routine::Handle h) noexcept {
    auto& w = h.promise().wait;
    w = {};
    w.kind = RoutineWait::Kind::Until;
    w.predicate = [](void* self) { return static_cast<WaitUntil*>(self)->predicate(); };
    w.predicateState = this;
  }
  void await_resume() const noexcept {}
};

}  // namespace bw
