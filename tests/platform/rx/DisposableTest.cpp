/*
 * Checks when the action behind a disposable handle runs, for a single handle and for a group.
 * Counters raised by the actions show that disposing twice has no further effect, that assigning
 * over a handle or a group disposes what it held, and that a disposed group disposes new members
 * at once.
 */
#include <gtest/gtest.h>

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"

namespace bw::rx {
namespace {

TEST(Disposable, DisposeRunsOnceAndReplacingAHandleDisposesTheOldOne) {
  int first = 0, second = 0;
  Disposable d = Disposable::Create([&] { ++first; });
  d.Dispose();
  d.Dispose();
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(d.IsDisposed());

  d = Disposable::Create([&] { ++second; });
  Disposable other = Disposable::Create([&] { ++first; });
  // Assigning runs the action d held, so second becomes 1. The action of other only changes hands,
  // so first stays at 1.
  d = std::move(other);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 1);
  EXPECT_FALSE(d.IsDisposed());
}

TEST(CompositeDisposable, DisposesMembersOnceAndLateMembersAtOnce) {
  int disposed = 0;
  CompositeDisposable group;
  for (int i = 0; i < 3; ++i) Disposable::Create([&] { ++disposed; }).AddTo(group);
  EXPECT_EQ(disposed, 0);
  group.Dispose();
  group.Dispose();
  EXPECT_EQ(disposed, 3);
  EXPECT_EQ(group.Count(), 0u);

  group.Add(Disposable::Create([&] { ++disposed; }));
  EXPECT_EQ(disposed, 4);
  EXPECT_EQ(group.Count(), 0u);
}

TEST(CompositeDisposable, ClearKeepsGroupOpenAndReplacingAGroupEndsTheOld) {
  int disposed = 0;
  CompositeDisposable group;
  Disposable::Create([&] { ++disposed; }).AddTo(group);
  // Disposes the members but leaves the group open, so the next member is kept; after Dispose it
  // would be disposed on arrival.
  group.Clear();
  EXPECT_EQ(disposed, 1);
  Disposable::Create([&] { ++disposed; }).AddTo(group);
  EXPECT_EQ(group.Count(), 1u);
  EXPECT_FALSE(group.IsDisposed());

  // "Dispose the previous group if there is one; make a new one."
  group = CompositeDisposable{};
  EXPECT_EQ(disposed, 2);

  // A member whose disposal adds to the group being emptied does not corrupt it.
  Disposable::Create([&] { Disposable::Create([&] { ++disposed; }).AddTo(group); }).AddTo(group);
  // The inner disposable arrives while the group is already closing, so it is disposed at once
  // instead of being stored, which takes the count from 2 to 3.
  group.Dispose();
  EXPECT_EQ(disposed, 3);
}

}  // namespace
}  // namespace bw::rx
