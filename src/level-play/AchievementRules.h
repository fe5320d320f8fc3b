#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "level-play/EDraggableType.h"
#include "persistence/Data.h"

namespace bw {

/// A level's scene name: its decimal number ("12").
bool IsLevelName(std::string_view name);
/// The levels among scene names (the build order's).
int LevelCount(const std::vector<std::string>& sceneNames);

/// How far the player is towards each achievement, as progress from 0 to 100 by identifier.
/// The conditions:
/// - "first_60", "first_80": level 60 (80) unlocked; progress by the highest level unlocked.
/// - "all_blocks": every kind of piece used in a winning run.
/// - "ten_in_a_row": ten levels in a row finished with their star on the first try.
/// - "less_than_needed": a level won without using every piece of its tray.
/// - "all_stars": the star of every level; "stardust": 50 stars earned.
/// - "skin_collector": every ball unlocked.
struct AchievementFacts {
  static constexpr int kStardustStars = 50;
  static constexpr int kStreakLength = 10;

  int levelCount = 0;
  int skinCount = 0;
  std::set<EDraggableType> kindsUsed;
  int streak = 0;
  bool sparedAPiece = false;

  /// Stars earned, spent ones included: levels whose star is held.
  static int StarsEarned(const Data& data);
  std::map<std::string, double> Progress(const Data& data) const;
};

}  // namespace bw
