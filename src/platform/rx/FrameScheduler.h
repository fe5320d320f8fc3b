#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/rx/detail/RingBuffer.h"

namespace bw::rx {

/// The clock of the timed stream operators: game-time timers and the queue handed to the main
/// update pass. The engine owns one, installs it with SetCurrent, advances it every frame by the
/// scaled frame time (so a paused game, advanced by 0, freezes every delay) and drains the
/// main-thread queue in its update pass. Main thread only; no locks.
class FrameScheduler {
 public:
  /// Something that waits on this scheduler: a delayed, throttled or handed-off stream.
  class Client {
   public:
    virtual void OnTimer(std::uint64_t /*token*/) {}
    virtual void OnMainThread(std::uint64_t /*token*/) {}

   protected:
    ~Client() = default;
  };

  /// A registration. Everything scheduled under it is dropped when it is unregistered.
  struct ClientId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
  };

  /// Room for a busy level's timers from the start, so the first ones ask the heap for nothing.
  FrameScheduler() { _timers.reserve(64); }
  ~FrameScheduler();
  FrameScheduler(const FrameScheduler&) = delete;
  FrameScheduler& operator=(const FrameScheduler&) = delete;

  /// The scheduler that stream operators bind to when they are subscribed; may be null.
  static FrameScheduler* Current();
  static void SetCurrent(FrameScheduler* scheduler);

  /// Game time seen so far, in seconds.
  double Now() const { return _now; }
  /// Moves game time on and fires the timers now due, in order of due time, then in the order
  /// they were set. A timer set while this runs waits for the next call even when already due,
  /// so a zero delay cannot spin forever. Timers within a microsecond of `Now()` count as due.
  void AdvanceGameTime(double seconds);
  /// Delivers what was handed to the main thread before this call, first in first out; what
  /// arrives while it runs waits for the next pass.
  void DrainMainThread();

  ClientId Register(Client* client);
  /// Drops the client's pending timers and hand-offs; safe to call twice.
  void Unregister(ClientId id);
  /// Calls the client's OnTimer(token) once `delay` seconds of game time have passed.
  void Schedule(ClientId id, double delay, std::uint64_t token);
  /// Calls the client's OnMainThread(token) at the next DrainMainThread.
  void Post(ClientId id, std::uint64_t token);

  /// Lets a client registered here tell whether the scheduler is still there to unregister from.
  LifeWatch Watch() const { return _lifetime.Watch(); }

 private:
  struct Slot {
    Client* client = nullptr;
    std::uint32_t generation = 1;
  };
  struct Timer {
    double due;
    std::uint64_t order;
    std::uint32_t slot;
    std::uint32_t generation;
    std::uint64_t token;
  };
  struct Posted {
    std::uint32_t slot;
    std::uint32_t generation;
    std::uint64_t token;
  };

  Client* Resolve(std::uint32_t slot, std::uint32_t generation) const;

  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _freeSlots;
  std::vector<Timer> _timers;  // a min-heap on (due, order)
  std::vector<Timer> _setDuringPass;
  detail::RingBuffer<Posted> _mainThread;
  double _now = 0.0;
  std::uint64_t _nextOrder = 0;
  bool _advancing = false;
  bool _draining = false;
  Lifetime _lifetime;
};

}  // namespace bw::rx
