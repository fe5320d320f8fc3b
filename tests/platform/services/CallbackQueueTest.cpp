/*
 * Checks that a CallbackQueue runs posted calls only from Advance, by due time and then posting
 * order, and that Guarded turns an exception into a log line and a false result.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/services/CallbackQueue.h"
#include "platform/services/Guarded.h"

namespace bw {
namespace {

TEST(CallbackQueue, AnswersComeLaterInTimeOrderAndCanBeCalledOff) {
  CallbackQueue queue;
  std::string heard;
  queue.Post([&] { heard += "late "; }, 1.0);
  queue.Post([&] { heard += "first "; });
  auto cancelled = queue.Post([&] { heard += "never "; }, 0.5);
  queue.Post([&] { heard += "second "; });
  EXPECT_EQ(heard, "");  // never inside the call that asked

  EXPECT_TRUE(queue.Cancel(cancelled));
  EXPECT_FALSE(queue.Cancel(cancelled));
  queue.Advance(0.0);
  EXPECT_EQ(heard, "first second ");
  queue.Advance(0.9);
  EXPECT_EQ(heard, "first second ");
  // Ticket 1 is the first Post, due at 1.0; after advancing 0.9, 0.1 is left.
  EXPECT_NEAR(queue.Remaining(1), 0.1, 1e-9);
  queue.Advance(0.1);
  EXPECT_EQ(heard, "first second late ");
  EXPECT_EQ(queue.Pending(), 0u);
}

TEST(CallbackQueue, AnswersMadeByAnswersWaitAndDeadListenersHearNothing) {
  CallbackQueue queue;
  int heard = 0;
  // Declared ahead of the first callback, which captures it by reference and reads the ticket
  // assigned further down.
  CallbackQueue::Ticket second = 0;
  queue.Post([&] {
    ++heard;
    queue.Post([&] { ++heard; });
    queue.Cancel(second);  // due in the same batch: still called off
  });
  second = queue.Post([&] { heard += 100; });
  {
    // Ends with this block, before the queue advances, so the 1000 is never added.
    Lifetime listener;
    queue.Post([&] { heard += 1000; }, 0, listener.Watch());
  }
  queue.Advance(0);
  // Only the first callback counted; the one it posted waits for the next Advance, even with no
  // delay.
  EXPECT_EQ(heard, 1);
  queue.Advance(0);
  EXPECT_EQ(heard, 2);
}

TEST(Guarded, AFailingServiceCallIsLoggedAndTheGameGoesOn) {
  CapturedLog log;
  bool after = false;
  EXPECT_FALSE(Guarded([] { throw std::runtime_error("analytics offline"); }));
  EXPECT_FALSE(Guarded("Sending LevelCompleted", [] { throw 42; }));
  EXPECT_TRUE(Guarded([&] { after = true; }));
  EXPECT_TRUE(after);
  // The successful call logs nothing, so two failures give two lines.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
  EXPECT_EQ(log.Lines()[0].text, "analytics offline");
  EXPECT_EQ(log.Lines()[1].text, "Sending LevelCompleted: unknown exception");
}

}  // namespace
}  // namespace bw
