#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace bw {

/// The player's progress: the one record of the save file. Members keep the file's names and
/// order. Callers keep `UnlockedLevels` non-empty and every level of `LevelsStars` in
/// `CompletedLevels`; the record itself does not enforce either.
class Data {
 public:
  static constexpr const char* kClassName = "System.Data.Data";
  /// The library named in the file; must never change, or older saves name a class no build has.
  static constexpr const char* kLibraryName = "Ballworks";

  std::vector<std::string> UnlockedLevelsRange;
  std::vector<std::string> UnlockedLevels;
  std::vector<std::string> CompletedLevels;
  std::string SelectedBall;
  std::vector<std::string> UnlockedBalls;
  std::int32_t AvailableStars = 0;
  /// Per level name: 1 once its star is earned, 0 if completed without it.
  std::map<std::string, std::int32_t> LevelsStars;

  /// A new player's record: ranges "1-20", level "1", ball "Default".
  static Data Default();

  /// Reads a save file. Members the file lacks keep their read defaults ("Default" ball, no stars);
  /// the two level lists are required. Throws nrbf::FormatError when the bytes are not such a record.
  static Data FromBytes(std::span<const std::uint8_t> bytes);
  std::vector<std::uint8_t> ToBytes() const;

  bool operator==(const Data&) const = default;
};

}  // namespace bw
