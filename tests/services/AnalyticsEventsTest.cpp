/*
 * Sends game events through AnalyticsEvents to a recording service and checks what arrived: names,
 * parameter order, types, flushes and behaviour on failure. The recorder keeps the events in the
 * order sent and can be told to throw, so both the normal path and the failing one run without a
 * network.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/RecordingAnalytics.h"
#include "services/AnalyticsEvents.h"

namespace bw {
namespace {

// Names with their kinds, in the order sent: 's' string, 'i' integer, 'b' boolean.
std::vector<std::string> Shape(const AnalyticsEvent& event) {
  std::vector<std::string> shape;
  for (const auto& [name, value] : event.params)
    shape.push_back(name + ":" + (value.IsString() ? "s" : value.IsInt() ? "i" : "b"));
  return shape;
}

TEST(AnalyticsEvents, EveryEventHasItsParametersInOrderWithTheirTypes) {
  RecordingAnalytics analytics;
  // The fields are given by position: level "14", 3 tries, 75 seconds, 9 levels passed, limit
  // reached, 2 hints and 1 star. The seconds go out as whole minutes, so 75 becomes 1.
  AnalyticsEvents::LevelCompleted(&analytics, {"14", 3, 75.0f, 9, true, 2, 1});
  AnalyticsEvents::LevelSkipped(&analytics, "15", "Unknown");
  AnalyticsEvents::HintUsed(&analytics, "16", 2, "HintButton");
  AnalyticsEvents::ItemUnlocked(&analytics, "Marble");
  AnalyticsEvents::AchievementUnlocked(&analytics, "first_60");

  const auto& events = analytics.Events();
  // Must be an ASSERT, because the checks below index up to events[4].
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].name, "LevelCompleted");
  // The order is part of what is checked: ElementsAre fails if the same parameters come in another
  // sequence.
  EXPECT_THAT(Shape(events[0]),
              ::testing::ElementsAre("SceneName:s", "Tries:i", "MinutesPassed:i", "LevelsPassed:i",
                                     "MaxDurationReached:b", "HintsUsed:i", "StarsEarned:i"));
  EXPECT_EQ(events[0].params, (AnalyticsParams{{"SceneName", "14"},
                                               {"Tries", 3},
                                               {"MinutesPassed", 1},
                                               {"LevelsPassed", 9},
                                               {"MaxDurationReached", true},
                                               {"HintsUsed", 2},
                                               {"StarsEarned", 1}}));
  EXPECT_EQ(events[1].name, "LevelSkipped");
  EXPECT_EQ(events[1].params, (AnalyticsParams{{"SceneName", "15"}, {"RewardReason", "Unknown"}}));
  EXPECT_EQ(events[2].name, "HintUsed");
  EXPECT_EQ(events[2].params,
            (AnalyticsParams{{"SceneName", "16"}, {"HintNumber", 2}, {"RewardReason", "HintButton"}}));
  EXPECT_EQ(events[3].name, "ItemUnlocked");
  EXPECT_EQ(events[3].params, (AnalyticsParams{{"ItemName", "Marble"}}));
  EXPECT_EQ(events[4].name, "AchievementUnlocked");
  EXPECT_EQ(events[4].params, (AnalyticsParams{{"AchievementId", "first_60"}}));
}

TEST(AnalyticsEvents, OnlyLevelCompletedFlushesSoASkipGoesOutWithIt) {
  RecordingAnalytics analytics;
  AnalyticsEvents::HintUsed(&analytics, "3", 1, "HintButton");
  AnalyticsEvents::LevelSkipped(&analytics, "3", "Unknown");
  // Two events are sent and neither has caused a flush, so they wait for the next completed level.
  EXPECT_THAT(analytics.Flushes(), ::testing::IsEmpty());
  AnalyticsEvents::LevelCompleted(&analytics, {"3", 2, 10.0f, 1, false, 1, 0});
  // One flush is recorded, with the value 3: the hint, the skip and the completion go out
  // together.
  EXPECT_THAT(analytics.Flushes(), ::testing::ElementsAre(3u));
  EXPECT_THAT(analytics.EventNames(), ::testing::ElementsAre("HintUsed", "LevelSkipped", "LevelCompleted"));
  AnalyticsEvents::ItemUnlocked(&analytics, "Gold");
  AnalyticsEvents::AchievementUnlocked(&analytics, "stardust");
  // The item and the achievement come after that flush and remain waiting.
  EXPECT_EQ(analytics.Unflushed(), 2u);
}

TEST(AnalyticsEvents, MinutesPassedRoundsDown) {
  // 59.9 and 119.99 sit just below a full minute and must not round up. The result is cut towards
  // zero, so -1 second gives 0 where a true floor would give -1.
  const std::vector<std::pair<float, int>> cases = {{0.0f, 0},   {59.9f, 0},    {60.0f, 1}, {119.99f, 1},
                                                    {120.0f, 2}, {3600.5f, 60}, {-1.0f, 0}};
  for (const auto& [seconds, minutes] : cases)
    EXPECT_EQ(AnalyticsEvents::MinutesPassed(seconds), minutes) << seconds;
}

// A failure must not reach the caller, since an exception leaving one of these calls would end the
// test.
TEST(AnalyticsEvents, AFailingServiceIsLoggedAndTheNextEventStillGoes) {
  CapturedLog log;
  RecordingAnalytics analytics;
  analytics.ThrowOnEvent("queue full");
  AnalyticsEvents::LevelSkipped(&analytics, "4", "Unknown");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "queue full"));
  analytics.ThrowOnEvent("");
  analytics.ThrowOnFlush("offline");
  AnalyticsEvents::LevelCompleted(&analytics, {"4", 1, 5.0f, 1, false, 0, 0});
  EXPECT_TRUE(log.Contains(LogLevel::Info, "offline"));
  // The skip was lost because the service threw on the event itself. The completion is kept,
  // because there only the flush failed, after the event had been recorded.
  EXPECT_THAT(analytics.EventNames(), ::testing::ElementsAre("LevelCompleted"));
  analytics.ThrowOnFlush("");
  AnalyticsEvents::ItemUnlocked(&analytics, "Eye");
  // The completion and this item make 2; the lost skip is not sent again.
  EXPECT_EQ(analytics.Events().size(), 2u);
}

}  // namespace
}  // namespace bw
