#pragma once

#include <array>

namespace bw {

/// The identifiers under which the achievements are registered with the game-services platform.
/// They must match the platform's registration exactly; never rename one.
struct Achievements {
  static constexpr const char* First60 = "first_60";
  static constexpr const char* First80 = "first_80";
  static constexpr const char* AllBlocks = "all_blocks";
  static constexpr const char* TenInARow = "ten_in_a_row";
  static constexpr const char* LessThanNeeded = "less_than_needed";
  static constexpr const char* AllStars = "all_stars";
  static constexpr const char* Stardust = "stardust";
  static constexpr const char* SkinCollector = "skin_collector";

  /// The leaderboard of the total of stars earned.
  static constexpr const char* TotalStarsLeaderboard = "total_stars";

  struct Entry {
    const char* id;
    /// The "Main" table's key of the name players read.
    const char* nameKey;
  };
  /// Every achievement, in the order the achievements screen lists them.
  static constexpr std::array<Entry, 8> kAll{{
      {First60, "Reach level 60"},
      {First80, "Reach level 80"},
      {AllBlocks, "Use every kind of piece"},
      {TenInARow, "Ten stars in a row"},
      {LessThanNeeded, "Win with a piece to spare"},
      {AllStars, "Every star"},
      {Stardust, "Collect 50 stars"},
      {SkinCollector, "Every ball"},
  }};
};

}  // namespace bw
