/*
 * Checks how SignalBus delivers typed signals: a type is declared, handlers subscribe through its
 * stream, and Fire calls them before it returns, in the order they subscribed. A subscription
 * lasts no longer than its handle, so the tests hold handles in locals or a vector and release
 * them to end delivery. Most handlers write into a vector that is compared as a whole, which shows
 * order, repeats and gaps together. The last test passes the same stream through rx operators,
 * with a clock of its own to drive the delay.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/di/DiError.h"
#include "platform/di/SignalBus.h"
#include "platform/rx/FrameScheduler.h"

namespace bw::di {
namespace {

struct SignalPiece {
  std::string name;
};
// Carries a bare pointer, so the piece must live until Fire has returned.
struct DraggableTapped {
  SignalPiece* item;
};
struct PauseGame {};
struct LevelCompleted {};

struct SignalBusFixture : ::testing::Test {
  SignalBus bus;
  std::vector<std::string> heard;

  void SetUp() override {
    bus.DeclareSignal<DraggableTapped>();
    bus.DeclareSignal<PauseGame>();
    bus.DeclareSignal<LevelCompleted>();
  }
};

TEST_F(SignalBusFixture, SubscribersHearEachFiringBeforeFireReturnsInTheOrderTheySubscribed) {
  SignalPiece rect{"Rect"};
  std::vector<SignalSubscription> subs;
  for (const char* who : {"rotation handle", "tutorial", "hints"}) {
    subs.push_back(bus.GetStream<DraggableTapped>().Subscribe(
        [this, who](const DraggableTapped& s) { heard.push_back(std::string(who) + " " + s.item->name); }));
  }
  subs.push_back(
      bus.GetStream<PauseGame>().Subscribe([this](const PauseGame&) { heard.push_back("pause"); }));

  bus.Fire(DraggableTapped{&rect});
  EXPECT_EQ(heard, (std::vector<std::string>{"rotation handle Rect", "tutorial Rect", "hints Rect"}));
  heard.clear();
  bus.Fire<PauseGame>();
  bus.Fire<PauseGame>();
  EXPECT_EQ(heard, (std::vector<std::string>{"pause", "pause"})) << "each firing is delivered, none merged";

  // Ends only the "tutorial" subscription; the remaining two keep their order.
  subs[1].Dispose();
  heard.clear();
  // Builds the signal from its arguments; the earlier calls passed a finished one or, for an empty
  // type, nothing.
  bus.Fire<DraggableTapped>(&rect);
  EXPECT_EQ(heard, (std::vector<std::string>{"rotation handle Rect", "hints Rect"}));
}

TEST_F(SignalBusFixture, ASignalNobodyHearsWarnsAndChangesNothing) {
  CapturedLog log;
  bus.Fire<LevelCompleted>();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LevelCompleted fired with no subscriber"));
  // Without this, the check after the second firing could be met by the first warning.
  log.Clear();
  {
    auto gone =
        bus.GetStream<LevelCompleted>().Subscribe([this](const LevelCompleted&) { heard.push_back("x"); });
  }
  bus.Fire<LevelCompleted>();
  EXPECT_TRUE(heard.empty()) << "a handle let go ends its subscription";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "LevelCompleted fired with no subscriber"));
  EXPECT_EQ(bus.SubscriberCount<LevelCompleted>(), 0u);
}

TEST_F(SignalBusFixture, UndeclaredOrTwiceDeclaredSignalsAreWiringErrors) {
  struct Unknown {};
  SignalBus fresh;
  // Firing and asking for a stream must fail alike, so both run through the same check on a bus
  // with no declarations.
  for (auto attempt : std::vector<std::function<void()>>{
           [&] { fresh.Fire<LevelCompleted>(); },
           [&] { (void)fresh.GetStream<LevelCompleted>(); },
       }) {
    try {
      attempt();
      FAIL() << "expected a wiring error";
    } catch (const DiError& e) {
      EXPECT_NE(std::string(e.what()).find("signal LevelCompleted was never declared"), std::string::npos)
          << e.what();
    }
  }
  EXPECT_THROW(bus.DeclareSignal<PauseGame>(), DiError);
  EXPECT_FALSE(bus.IsDeclared<Unknown>());
}

TEST_F(SignalBusFixture, SubscribersMayComeAndGoDuringADelivery) {
  // Declared before the handlers, which capture them by reference and dispose or fill them while
  // running.
  SignalSubscription one, two, three, four, late;
  // Limits the changes and the nested firing to the first delivery.
  bool first = true;
  auto stream = bus.GetStream<PauseGame>();
  one = stream.Subscribe([&](const PauseGame&) {
    heard.push_back("one");
    one.Dispose();  // the running handler itself: the rest still hear this firing
  });
  two = stream.Subscribe([&](const PauseGame&) {
    heard.push_back("two");
    if (!first) return;
    three.Dispose();  // not reached yet: it misses this firing
    late = stream.Subscribe([&](const PauseGame&) { heard.push_back("late"); });
  });
  three = stream.Subscribe([&](const PauseGame&) { heard.push_back("three"); });
  four = stream.Subscribe([&](const PauseGame&) {
    heard.push_back("four");
    if (!first) return;
    // Cleared before firing: otherwise the nested delivery would come back here and fire again
    // without end.
    first = false;
    bus.Fire<PauseGame>();  // a nested firing sees the subscriptions as they are now
  });

  bus.Fire<PauseGame>();
  // The outer firing gives one, two, four, skipping the disposed three; the nested one gives two,
  // four, late. The outer one then ends without calling late.
  EXPECT_EQ(heard, (std::vector<std::string>{"one", "two", "four", "two", "four", "late"}))
      << "one subscribed late hears only the firings that began after it subscribed";
  heard.clear();
  bus.Fire<PauseGame>();
  EXPECT_EQ(heard, (std::vector<std::string>{"two", "four", "late"}));
  EXPECT_EQ(bus.SubscriberCount<PauseGame>(), 3u);
}

TEST(SignalBusLifetime, HandlesOutliveTheirBusSafely) {
  auto bus = std::make_unique<SignalBus>();
  bus->DeclareSignal<PauseGame>();
  // Taken while the bus lives; the test goes on to subscribe through it after the bus is gone.
  SignalStream<PauseGame> stream = bus->GetStream<PauseGame>();
  int heard = 0;
  SignalSubscription sub = stream.Subscribe([&](const PauseGame&) { ++heard; });
  bus->Fire<PauseGame>();
  bus.reset();
  sub.Dispose();
  EXPECT_TRUE(sub.IsDisposed());
  CapturedLog log;
  SignalSubscription late = stream.Subscribe([&](const PauseGame&) { ++heard; });
  EXPECT_TRUE(late.IsDisposed());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "after its signal bus was destroyed"));
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace bw::di

namespace bw::di {
namespace {

struct Ping {
  int n = 0;
};

TEST(SignalBusStreams, StreamSubscribersKeepTheOrderOfSubscriptionAndTheTimedOperators) {
  rx::FrameScheduler clock;
  rx::FrameScheduler* previous = rx::FrameScheduler::Current();
  // Delay takes its time from the current scheduler, so the test installs its own and can move
  // time by hand.
  rx::FrameScheduler::SetCurrent(&clock);
  SignalBus bus;
  bus.DeclareSignal<Ping>();
  std::vector<std::string> heard;
  auto first = bus.GetStream<Ping>().AsObservable().Subscribe(
      [&](const Ping& p) { heard.push_back("rx" + std::to_string(p.n)); });
  auto second = bus.GetStream<Ping>().Subscribe(
      [&](const Ping& p) { heard.push_back("direct" + std::to_string(p.n)); });
  auto delayed = bus.GetStream<Ping>().AsObservable().Delay(0.5).Subscribe(
      [&](const Ping& p) { heard.push_back("late" + std::to_string(p.n)); });
  bus.Fire(Ping{1});
  // late1 is still waiting for its half second.
  EXPECT_EQ(heard, (std::vector<std::string>{"rx1", "direct1"}));
  clock.AdvanceGameTime(0.5);
  EXPECT_EQ(heard.back(), "late1");

  first.Dispose();
  delayed.Dispose();
  heard.clear();
  bus.Fire(Ping{2});
  // Goes well past the delay: the disposed delayed subscription must not bring a late2.
  clock.AdvanceGameTime(1.0);
  EXPECT_EQ(heard, (std::vector<std::string>{"direct2"}));
  // clock is a local, so the current scheduler must not keep pointing at it.
  rx::FrameScheduler::SetCurrent(previous);
}

}  // namespace
}  // namespace bw::di
