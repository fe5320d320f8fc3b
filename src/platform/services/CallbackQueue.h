#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/runtime/Engine.h"

namespace bw {

/// Where the local services keep their answers until a later frame, as the real services
/// answer: never inside the call that asked. Delays are in unscaled seconds, since a pause of
/// the game does not pause an outside service. Register it with the engine as a frame service
/// (answers run after the update pass) or drive it with `Advance`. An answer whose watch has
/// died is dropped.
class CallbackQueue : public FrameService {
 public:
  using Ticket = std::uint64_t;

  /// Runs `answer` at the first advance at least `delaySeconds` from now (0: the next one).
  Ticket Post(std::function<void()> answer, double delaySeconds = 0, LifeWatch watch = {});
  /// Drops an answer not yet run; false when it already ran or never was.
  bool Cancel(Ticket ticket);
  /// Seconds until the answer runs; negative when it is not waiting.
  double Remaining(Ticket ticket) const;

  /// Moves the clock on and runs every answer that is due, earliest first (in posting order
  /// among equals). Answers posted while running, and an advance made from inside an answer,
  /// wait for the next advance.
  void Advance(double seconds);
  std::size_t Pending() const { return _entries.size(); }
  double Now() const { return _now; }

  void AfterUpdate(const Time& time) override { Advance(time.UnscaledDeltaTime()); }

 private:
  struct Entry {
    Ticket ticket;
    double due;
    std::function<void()> answer;
    LifeWatch watch;
  };
  std::vector<Entry> _entries;
  std::vector<Entry> _running;
  double _now = 0;
  bool _advancing = false;
  Ticket _next = 1;
};

}  // namespace bw
