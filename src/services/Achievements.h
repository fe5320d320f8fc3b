#pragma once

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
};

}  // namespace bw
