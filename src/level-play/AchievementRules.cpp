/*
 * Computes achievement progress from the save and from the facts the caller fills into
 * AchievementFacts. The helpers reduce the save to a highest level and a star count, and Percent
 * scales each figure to the range 0 to 100.
 */
#include "level-play/AchievementRules.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "services/Achievements.h"

namespace bw {
namespace {

double Percent(double done, double needed) {
  // A levelCount or skinCount still at 0 gives no progress instead of a division by zero.
  if (needed <= 0) return 0.0;
  // Level 75 against a goal of 60 would be 125, and is held at 100.
  return std::clamp(done / needed * 100.0, 0.0, 100.0);
}

int HighestLevel(const Data& data) {
  int highest = 0;
  for (const std::string& name : data.UnlockedLevels) {
    // At most six digits, so std::stoi cannot overflow an int.
    if (!IsLevelName(name) || name.size() > 6) continue;
    highest = std::max(highest, std::stoi(name));
  }
  return highest;
}

}  // namespace

bool IsLevelName(std::string_view name) {
  // std::all_of is true for an empty range, hence the separate check.
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); });
}

int LevelCount(const std::vector<std::string>& sceneNames) {
  return static_cast<int>(std::count_if(sceneNames.begin(), sceneNames.end(),
                                        [](const std::string& name) { return IsLevelName(name); }));
}

int AchievementFacts::StarsEarned(const Data& data) {
  // A level finished without its star has an entry of 0, which does not count.
  return static_cast<int>(std::count_if(data.LevelsStars.begin(), data.LevelsStars.end(),
                                        [](const auto& entry) { return entry.second > 0; }));
}

std::map<std::string, double> AchievementFacts::Progress(const Data& data) const {
  const int highest = HighestLevel(data);
  const int stars = StarsEarned(data);
  // Three of the ten piece kinds used, for example, give 30 for AllBlocks.
  return {
      {Achievements::First60, Percent(highest, 60)},
      {Achievements::First80, Percent(highest, 80)},
      {Achievements::AllBlocks, Percent(static_cast<double>(kindsUsed.size()),
                                        static_cast<double>(std::size(EnumNames<EDraggableType>::kEntries)))},
      {Achievements::TenInARow, Percent(streak, kStreakLength)},
      {Achievements::LessThanNeeded, sparedAPiece ? 100.0 : 0.0},
      {Achievements::AllStars, Percent(stars, levelCount)},
      {Achievements::Stardust, Percent(stars, kStardustStars)},
      {Achievements::SkinCollector, Percent(static_cast<double>(data.UnlockedBalls.size()), skinCount)},
  };
}

}  // namespace bw
