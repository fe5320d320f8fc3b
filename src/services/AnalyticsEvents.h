#pragma once

#include <cstdint>
#include <string>

namespace bw {

class IAnalytics;

/// The game's five analytics events, each with its parameters in their fixed order and types.
/// Every send runs under a guard: a failing service is logged and never stops the caller, whose
/// own work (saving, unlocking, showing a hint) is already done. With no service nothing is sent.
class AnalyticsEvents {
 public:
  struct LevelCompletedParams {
    std::string sceneName;
    /// 1 for a level finished at the first attempt.
    std::int32_t tries = 1;
    /// Game time played in the level; sent as whole minutes, rounded down.
    float elapsedSeconds = 0;
    /// Levels finished in this run of the app, this one included.
    std::int32_t levelsPassed = 0;
    bool maxDurationReached = false;
    std::int32_t hintsUsed = 0;
    /// 0 for a skipped level.
    std::int32_t starsEarned = 0;
  };

  /// The last step of completing a level; the only event that is flushed at once, so it goes out
  /// together with a "LevelSkipped" sent just before it.
  static void LevelCompleted(IAnalytics* analytics, const LevelCompletedParams& params);
  /// Sent just before the skipped level's "LevelCompleted".
  static void LevelSkipped(IAnalytics* analytics, const std::string& sceneName,
                           const std::string& rewardReason);
  /// `hintNumber` counts the hints shown in this scene, this one included.
  static void HintUsed(IAnalytics* analytics, const std::string& sceneName, std::int32_t hintNumber,
                       const std::string& rewardReason);
  static void ItemUnlocked(IAnalytics* analytics, const std::string& itemName);
  static void AchievementUnlocked(IAnalytics* analytics, const std::string& achievementId);

  /// Whole minutes in `seconds`: 59.9 s is 0, 60 s is 1.
  static std::int32_t MinutesPassed(float seconds);
};

}  // namespace bw
