/*
 * Runs the analytics start-up in a small scene. The service is asked to start in the first frame,
 * not when the scene starts, and an event sent before the answer is still recorded.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "services/AnalyticsEvents.h"
#include "services/AnalyticsManager.h"
#include "services/ComponentScene.h"

namespace bw {
namespace {

TEST(AnalyticsManager, StartsTheServiceAndAFailedStartIsLoggedWhileEventsStillGo) {
  CapturedLog log;
  test::ComponentScene world;
  world.BindServices();
  world.Add<AnalyticsManager>("GameWide");
  world.Start();
  RecordingAnalytics& analytics = world.services.Analytics();
  EXPECT_EQ(analytics.LastInitialization(), nullptr);  // on start, not on waking
  world.engine.RunFrames(1);
  ASSERT_NE(analytics.LastInitialization(), nullptr);

  AnalyticsEvents::ItemUnlocked(&analytics, "Tennis");  // not held back by the start-up
  // The event above went out while the start was unanswered, so failing it now must log the error
  // without losing the event.
  analytics.LastInitialization()->Fail("no consent");
  world.engine.RunFrames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no consent"));
  EXPECT_EQ(analytics.Events().size(), 1u);
}

}  // namespace
}  // namespace bw
