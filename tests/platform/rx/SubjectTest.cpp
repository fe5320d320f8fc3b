/*
 * Checks how a subject hands values to its subscribers, above all when the set of subscribers
 * changes during a delivery. OnNext calls the handlers before it returns, so the tests can read
 * what was heard right after it. A subscription lives as long as its handle, and several tests
 * drop, replace or create handles from inside a handler, or destroy the subject there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"

namespace bw::rx {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(Subject, DeliversSynchronouslyInSubscriptionOrder) {
  Subject<int> subject;
  std::vector<std::string> heard;
  CompositeDisposable group;
  for (const char* name : {"a", "b", "c"}) {
    // The name is captured by value because the loop variable is gone by the time OnNext calls the
    // handler.
    subject.Subscribe([&, name](int v) { heard.push_back(name + std::to_string(v)); }).AddTo(group);
  }
  subject.OnNext(5);
  EXPECT_THAT(heard, ElementsAre("a5", "b5", "c5"));

  Subject<Unit> tapped;
  int taps = 0;
  Disposable tap = tapped.AsObservable().Subscribe([&] { ++taps; });
  tapped.OnNext();
  tapped.OnNext();
  EXPECT_EQ(taps, 2);
}

TEST(Subject, SubscriberAddedDuringDeliveryHearsOnlyLaterValues) {
  Subject<int> subject;
  std::vector<int> late;
  Disposable lateSub;
  Disposable first = subject.Subscribe([&](int) {
    // A default-made handle counts as disposed, so this subscribes on the first value and not
    // again on the second.
    if (lateSub.IsDisposed()) lateSub = subject.Subscribe([&](int v) { late.push_back(v); });
  });
  subject.OnNext(1);
  EXPECT_THAT(late, IsEmpty());
  subject.OnNext(2);
  EXPECT_THAT(late, ElementsAre(2));
}

TEST(Subject, SubscriberRemovedDuringDeliveryIsNotCalledAgain) {
  Subject<int> subject;
  std::vector<std::string> heard;
  Disposable third;
  Disposable self;
  Disposable first = subject.Subscribe([&](int v) {
    heard.push_back("first" + std::to_string(v));
    // Third is later in the order, so it is cut off before its turn in the delivery already under
    // way; "third1" is never heard.
    third.Dispose();
  });
  // Dropping its own handle from inside its handler frees nothing the delivery still uses.
  self = subject.Subscribe([&](int v) {
    heard.push_back("self" + std::to_string(v));
    self = Disposable{};
  });
  third = subject.Subscribe([&](int v) { heard.push_back("third" + std::to_string(v)); });

  subject.OnNext(1);
  subject.OnNext(2);
  // Value 1 reaches first, which ends third, and then self, which ends itself. Value 2 finds first
  // alone.
  EXPECT_THAT(heard, ElementsAre("first1", "self1", "first2"));
  EXPECT_TRUE(self.IsDisposed());
}

TEST(Subject, DroppedHandleEndsSubscriptionAndLinksOutliveTheSubject) {
  auto subject = std::make_unique<Subject<int>>();
  int heard = 0;
  {
    Disposable scoped = subject->Subscribe([&](int) { ++heard; });
  }
  subject->OnNext(1);
  EXPECT_EQ(heard, 0);
  EXPECT_FALSE(subject->HasObservers());

  // The owner of the subject goes away in the middle of its own delivery; the delivery in
  // progress still reaches everyone, and the handles can be disposed afterwards.
  Disposable dropper = subject->Subscribe([&](int) { subject.reset(); });
  // Subscribed after dropper, so its turn comes when the subject has already been destroyed. The
  // count of 1 shows that the delivery went on without it.
  Disposable after = subject->Subscribe([&](int) { ++heard; });
  subject->OnNext(2);
  EXPECT_EQ(subject, nullptr);
  EXPECT_EQ(heard, 1);
  // These handles outlive the subject, so disposing them must work without reaching back into it.
  dropper.Dispose();
  after.Dispose();
  EXPECT_TRUE(after.IsDisposed());
}

TEST(Subject, WhereAndSelectShapeValuesOnTheWay) {
  Subject<int> subject;
  std::vector<std::string> heard;
  // Where drops 1 and 3 before Select sees them, so 2 and 4 arrive as "#2" and "#4".
  Disposable sub = subject.AsObservable()
                       .Where([](int v) { return v % 2 == 0; })
                       .Select([](int v) { return "#" + std::to_string(v); })
                       .Subscribe([&](const std::string& s) { heard.push_back(s); });
  for (int v : {1, 2, 3, 4}) subject.OnNext(v);
  // Disposing the end of the chain also detaches it from the subject at the other end, which
  // HasObservers confirms below.
  sub.Dispose();
  subject.OnNext(6);
  EXPECT_THAT(heard, ElementsAre("#2", "#4"));
  EXPECT_FALSE(subject.HasObservers());
}

}  // namespace
}  // namespace bw::rx
