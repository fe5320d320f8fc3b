/*
 * Checks how a GestureEvent behaves when its handlers change the subscriber list in the middle of
 * a fire. Each handler in the first test appends a letter and the fired value to one string, so
 * the string shows who ran, in what order and in which fire.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/GestureEvent.h"

namespace bw {
namespace {

TEST(GestureEvent, HandlersRunInOrderAndMaySubscribeOrUnsubscribeWhileFiring) {
  GestureEvent<int> event;
  std::string calls;
  GestureSubscription second = 0, late = 0;
  event.Subscribe([&](const int& v) {
    (calls += "a") += std::to_string(v);
    event.Unsubscribe(second);  // removed before its turn: not called
    // Zero stands for "not subscribed yet", so the handler is added in the first fire and not
    // again in the second.
    if (!late) late = event.Subscribe([&](const int& w) { (calls += "l") += std::to_string(w); });
  });
  second = event.Subscribe([&](const int& v) { (calls += "b") += std::to_string(v); });
  event.Subscribe([&](const int& v) { (calls += "c") += std::to_string(v); });

  event.Fire(1);
  EXPECT_EQ(calls, "a1c1") << "the handler added while firing waits for the next fire";
  calls.clear();
  event.Fire(2);
  EXPECT_EQ(calls, "a2c2l2");
  EXPECT_EQ(event.SubscriberCount(), 3u);

  event.Unsubscribe(late);
  event.Unsubscribe(late);  // twice is harmless
  event.Unsubscribe(12345);
  calls.clear();
  event.Fire(3);
  EXPECT_EQ(calls, "a3c3");
}

TEST(GestureEvent, AHandlerMayUnsubscribeItself) {
  GestureEvent<int> event;
  int calls = 0;
  GestureSubscription self = 0;
  self = event.Subscribe([&](const int&) {
    ++calls;
    // self is captured by reference because Subscribe returns its value only after this lambda has
    // been built.
    event.Unsubscribe(self);
  });
  event.Fire(0);
  event.Fire(0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(event.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace bw
