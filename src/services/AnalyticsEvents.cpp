/*
 * Turns game events into named custom events with a parameter list and hands them to the analytics
 * service through one helper, `Send`. Callers may pass a null service and need no error handling
 * of their own. Only a completed level asks for a flush; the other events are left for the service
 * to send.
 */
#include "services/AnalyticsEvents.h"

#include <cmath>

#include "platform/services/Guarded.h"
#include "platform/services/IAnalytics.h"

namespace bw {
namespace {

// `params` is taken by value so it can be moved into the event. The flush shares the guard with
// the event, so it is not reached when `CustomEvent` throws.
void Send(IAnalytics* analytics, const char* name, AnalyticsParams params, bool flush) {
  if (!analytics) return;
  Guarded([&] {
    analytics->CustomEvent(name, std::move(params));
    if (flush) analytics->Flush();
  });
}

}  // namespace

std::int32_t AnalyticsEvents::MinutesPassed(float seconds) {
  // The negated comparison also catches NaN, which would make the cast below undefined; zero and
  // negative times give 0 as well.
  if (!(seconds > 0)) return 0;
  // 150 s is 2.5 minutes and gives 2.
  return static_cast<std::int32_t>(std::floor(static_cast<double>(seconds) / 60.0));
}

void AnalyticsEvents::LevelCompleted(IAnalytics* analytics, const LevelCompletedParams& p) {
  Send(analytics, "LevelCompleted",
       {{"SceneName", p.sceneName},
        {"Tries", p.tries},
        {"MinutesPassed", MinutesPassed(p.elapsedSeconds)},
        {"LevelsPassed", p.levelsPassed},
        {"MaxDurationReached", p.maxDurationReached},
        {"HintsUsed", p.hintsUsed},
        {"StarsEarned", p.starsEarned}},
       true);
}

void AnalyticsEvents::LevelSkipped(IAnalytics* analytics, const std::string& sceneName,
                                   const std::string& rewardReason) {
  Send(analytics, "LevelSkipped", {{"SceneName", sceneName}, {"RewardReason", rewardReason}}, false);
}

void AnalyticsEvents::HintUsed(IAnalytics* analytics, const std::string& sceneName, std::int32_t hintNumber,
                               const std::string& rewardReason) {
  Send(analytics, "HintUsed",
       {{"SceneName", sceneName}, {"HintNumber", hintNumber}, {"RewardReason", rewardReason}}, false);
}

void AnalyticsEvents::ItemUnlocked(IAnalytics* analytics, const std::string& itemName) {
  Send(analytics, "ItemUnlocked", {{"ItemName", itemName}}, false);
}

void AnalyticsEvents::AchievementUnlocked(IAnalytics* analytics, const std::string& achievementId) {
  Send(analytics, "AchievementUnlocked", {{"AchievementId", achievementId}}, false);
}

}  // namespace bw
