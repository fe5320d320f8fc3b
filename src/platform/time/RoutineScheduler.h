#pragma once

#include <cstdint>
#include <vector>

#include "platform/time/Routine.h"

namespace bw {

/// Names a started routine; stays safe to use after the routine has ended.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

/// Runs the routines of every component. Each routine belongs to an owner (a component); the
/// owner stops them all when it is disabled or destroyed.
class RoutineScheduler {
 public:
  RoutineScheduler() { _routines.reserve(64); }
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs the routine up to its first wait, then keeps it. A routine that finishes at once
  /// returns a handle that is already ended.
  RoutineHandle Start(const void* owner, Routine routine);
  /// Stops one routine. Safe on an ended handle and from inside the routine itself.
  void Stop(RoutineHandle handle);
  void StopAllOf(const void* owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;

  /// Advances every waiting routine by one frame and resumes those whose wait is over.
  void Tick(float gameSeconds, float unscaledSeconds);

 private:
  struct Entry {
    Routine::Handle handle;
    const void* owner;
    std::uint64_t id;
    bool stopped;
    bool fresh;  // started during this tick: its first wait begins next frame
  };
  /// Resumes one routine; returns false once it has finished or been stopped.
  bool Resume(std::size_t index);
  void Compact();

  std::vector<Entry> _routines;
  std::uint64_t _nextId = 1;
  std::uint64_t _running = 0;
  int _tickDepth = 0;
};

}  // namespace bw
