/*
 * Checks the stream operators that wait, and the frame scheduler they wait on. Time moves when a
 * test calls AdvanceGameTime, which fires the timers that are due; values handed to the main
 * thread wait for DrainMainThread. The operators find their scheduler through
 * FrameScheduler::SetCurrent, so it has to be set before a test subscribes. The last test leaves
 * out the operators and talks to a scheduler directly, through a client that records its timers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/rx/Subject.h"

namespace bw::rx {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pointwise;

class TimedOperators : public ::testing::Test {
 protected:
  void SetUp() override { FrameScheduler::SetCurrent(&scheduler); }
  // The scheduler is a member of the fixture, so the global pointer to it is cleared before it is
  // destroyed.
  void TearDown() override { FrameScheduler::SetCurrent(nullptr); }

  /// Runs frames of `step` seconds of game time until `seconds` have passed, calling `onFrame`
  /// with the game time at the start of each frame.
  void Run(double seconds, double step, const std::function<void(double)>& onFrame = {}) {
    // Adding 0.5 rounds to the nearest whole number. Without it a quotient such as 29.9999 for 0.5
    // s at 1/60 s would be cut to 29 and lose a frame.
    const int frames = static_cast<int>(seconds / step + 0.5);
    for (int i = 0; i < frames; ++i) {
      if (onFrame) onFrame(scheduler.Now());
      // Timers come before the hand-off, so a delayed value that is then handed off arrives in the
      // same frame its delay ends.
      scheduler.AdvanceGameTime(step);
      scheduler.DrainMainThread();
    }
  }

  FrameScheduler scheduler;
  Subject<int> subject;
};

TEST_F(TimedOperators, DelayPassesEachValueOnThatLongAfterItArrived) {
  std::vector<std::pair<int, double>> heard;
  Disposable sub =
      subject.AsObservable().Delay(0.5).Subscribe([&](int v) { heard.emplace_back(v, scheduler.Now()); });

  subject.OnNext(1);
  // The second value arrives at 0.2 s and is therefore due at 0.7 s. The next two steps bring the
  // clock to 0.49 s, just short of the first value, and then to 0.5 s.
  scheduler.AdvanceGameTime(0.2);
  subject.OnNext(2);
  scheduler.AdvanceGameTime(0.29);
  EXPECT_THAT(heard, IsEmpty());
  scheduler.AdvanceGameTime(0.01);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, 1);

  // A paused game advances by zero: the second value waits however many frames go by.
  for (int i = 0; i < 100; ++i) scheduler.AdvanceGameTime(0.0);
  EXPECT_EQ(heard.size(), 1u);
  scheduler.AdvanceGameTime(0.2);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].first, 2);
  EXPECT_NEAR(heard[1].second, 0.7, 1e-9);
}

struct ThrottleCase {
  std::vector<double> eventTimes;
  std::vector<double> actedAt;
};

TEST_F(TimedOperators, ThrottleActsOnceAfterTheLastEventOfABurst) {
  const std::vector<ThrottleCase> cases = {
      {{0.0, 0.1}, {0.25}},             // 0.1 s apart: one burst, acted on 0.15 s after the second
      {{0.0, 0.2}, {0.15, 0.35}},       // 0.2 s apart: two clicks
      {{0.0, 0.1, 0.2}, {0.35}},        // a longer burst still acts once
      {{0.0, 0.1, 0.3}, {0.25, 0.45}},  // a gap of 0.2 s starts a new burst
  };
  for (const ThrottleCase& c : cases) {
    // A scheduler per case starts the clock at zero again and carries no timers over from the case
    // before.
    FrameScheduler local;
    FrameScheduler::SetCurrent(&local);
    Subject<int> clicks;
    std::vector<double> acted;
    std::vector<int> values;
    Disposable sub = clicks.AsObservable().Throttle(0.15).Subscribe([&](int v) {
      acted.push_back(local.Now());
      values.push_back(v);
    });
    std::size_t next = 0;
    for (int frame = 0; frame < 100; ++frame) {
      // The clock is a sum of 0.01 steps and may land a hair below an event time; the small
      // tolerance keeps such an event from slipping to the next frame.
      if (next < c.eventTimes.size() && local.Now() >= c.eventTimes[next] - 1e-9)
        clicks.OnNext(static_cast<int>(next++));
      local.AdvanceGameTime(0.01);
    }
    EXPECT_THAT(acted, Pointwise(DoubleNear(1e-6), c.actedAt))
        << "events at " << ::testing::PrintToString(c.eventTimes);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), static_cast<int>(c.eventTimes.size()) - 1)
        << "the last click of a burst is passed on";
  }
}

TEST_F(TimedOperators, MainThreadHandOffWaitsForTheUpdatePass) {
  std::vector<int> heard;
  Disposable sub = subject.AsObservable().ObserveOnMainThread().Subscribe([&](int v) {
    heard.push_back(v);
    if (v == 1) subject.OnNext(3);  // handed off during the pass: waits for the next one
  });
  subject.OnNext(1);
  subject.OnNext(2);
  // Moving game time, even by a whole second, does not release handed-off values; the pass below
  // does.
  scheduler.AdvanceGameTime(1.0);
  EXPECT_THAT(heard, IsEmpty());
  scheduler.DrainMainThread();
  EXPECT_THAT(heard, ElementsAre(1, 2));
  scheduler.DrainMainThread();
  EXPECT_THAT(heard, ElementsAre(1, 2, 3));
}

TEST_F(TimedOperators, DelayedThenHandedOffCompletesAfterGameTimeAtTheNextPass) {
  std::vector<double> completedAt;
  Disposable sub = subject.AsObservable().Delay(0.5).ObserveOnMainThread().Subscribe(
      [&] { completedAt.push_back(scheduler.Now()); });
  subject.OnNext(0);
  // A quarter of a second is 15 frames. The paused frames add nothing, so the value falls due
  // about 15 frames into the second Run, at 0.5 s of game time.
  Run(0.25, 1.0 / 60.0);
  for (int frame = 0; frame < 30; ++frame) {  // paused for half a second of real time
    scheduler.AdvanceGameTime(0.0);
    scheduler.DrainMainThread();
  }
  EXPECT_THAT(completedAt, IsEmpty());
  Run(0.5, 1.0 / 60.0);
  ASSERT_EQ(completedAt.size(), 1u);
  // One frame of tolerance, since summed steps of 1/60 may reach 0.5 s a frame late.
  EXPECT_NEAR(completedAt[0], 0.5, 1.0 / 60.0);
}

TEST_F(TimedOperators, DisposingStopsEverythingStillPending) {
  using Op = std::function<Observable<int>(const Observable<int>&)>;
  const std::vector<std::pair<std::string, Op>> operators = {
      {"Delay", [](const Observable<int>& o) { return o.Delay(0.1); }},
      {"Throttle", [](const Observable<int>& o) { return o.Throttle(0.1); }},
      {"ObserveOnMainThread", [](const Observable<int>& o) { return o.ObserveOnMainThread(); }},
      {"Delay+ObserveOnMainThread",
       [](const Observable<int>& o) { return o.Delay(0.1).ObserveOnMainThread(); }},
  };
  for (const auto& [name, op] : operators) {
    int heard = 0;
    Disposable sub = op(subject.AsObservable()).Subscribe([&] { ++heard; });
    // Leaves one value waiting inside the operator, so the Dispose that follows has something
    // pending to cancel.
    subject.OnNext(1);
    sub.Dispose();
    subject.OnNext(2);
    // Runs well past the 0.1 s waits and drains the main thread in each frame, so a value that
    // survived the disposal would show up here.
    Run(1.0, 0.1);
    EXPECT_EQ(heard, 0) << name;
    EXPECT_FALSE(subject.HasObservers()) << name;
  }

  // Two delayed values fall due in the same frame; the handler of the first ends the
  // subscription by dropping its handle, and the second is never delivered.
  std::vector<int> heard;
  Disposable sub;
  sub = subject.AsObservable().Delay(0.1).Subscribe([&](int v) {
    heard.push_back(v);
    sub = Disposable{};
  });
  subject.OnNext(1);
  subject.OnNext(2);
  scheduler.AdvanceGameTime(0.5);
  EXPECT_THAT(heard, ElementsAre(1));
}

TEST_F(TimedOperators, SchedulerGoneFirstLeavesSubscriptionsSafeToDispose) {
  auto own = std::make_unique<FrameScheduler>();
  FrameScheduler::SetCurrent(own.get());
  Disposable sub =
      subject.AsObservable().Delay(0.1).Subscribe([](int) { FAIL() << "delivered after the clock went"; });
  subject.OnNext(1);
  // Destroying the scheduler while it is current resets Current to null, and the timer still
  // waiting is dropped without being delivered.
  own.reset();
  EXPECT_EQ(FrameScheduler::Current(), nullptr);
  sub.Dispose();
}

TEST_F(TimedOperators, WithoutASchedulerTimedOperatorsSayWhyAndPassValuesAtOnce) {
  FrameScheduler::SetCurrent(nullptr);
  // Has to exist before the subscription, because the error is logged while subscribing and not
  // when a value arrives.
  CapturedLog log;
  int heard = 0;
  Disposable sub = subject.AsObservable().Throttle(0.15).Subscribe([&] { ++heard; });
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no frame scheduler"));
  subject.OnNext(1);
  EXPECT_EQ(heard, 1);
}

class RecordingClient : public FrameScheduler::Client {
 public:
  void OnTimer(std::uint64_t token) override {
    // The token is noted before onFire runs, so the record keeps the firing order even if the
    // callback schedules more timers.
    fired.push_back(token);
    if (onFire) onFire(token);
  }
  std::vector<std::uint64_t> fired;
  std::function<void(std::uint64_t)> onFire;
};

// Tokens are numbered out of due order on purpose: 2 and 3 share 0.1 s and keep the order they
// were set in, then come 4 at 0.2 s and 1 at 0.3 s.
TEST(FrameScheduler, TimersFireByDueTimeThenInTheOrderTheyWereSet) {
  FrameScheduler scheduler;
  RecordingClient client;
  const auto id = scheduler.Register(&client);
  scheduler.Schedule(id, 0.3, 1);
  scheduler.Schedule(id, 0.1, 2);
  scheduler.Schedule(id, 0.1, 3);
  scheduler.Schedule(id, 0.2, 4);
  client.onFire = [&](std::uint64_t token) {
    if (token == 2) scheduler.Schedule(id, 0.0, 5);  // already due, but waits for the next frame
  };
  scheduler.AdvanceGameTime(1.0);
  EXPECT_THAT(client.fired, ElementsAre(2, 3, 4, 1));
  scheduler.AdvanceGameTime(0.0);
  EXPECT_THAT(client.fired, ElementsAre(2, 3, 4, 1, 5));

  scheduler.Schedule(id, 0.1, 6);
  scheduler.Unregister(id);
  // Unregistering an id that is already gone has no effect.
  scheduler.Unregister(id);
  RecordingClient reuser;  // takes the freed slot; the old timer is not its business
  const auto other = scheduler.Register(&reuser);
  // Both registrations share a slot number, so the slot alone could not tell whether the timer
  // with token 6 belongs to the old client or the new one.
  EXPECT_EQ(other.slot, id.slot);
  scheduler.AdvanceGameTime(1.0);
  EXPECT_THAT(client.fired, ElementsAre(2, 3, 4, 1, 5));
  EXPECT_THAT(reuser.fired, IsEmpty());
}

}  // namespace
}  // namespace bw::rx
