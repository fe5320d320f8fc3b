#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <string>

#include "persistence/Data.h"

namespace bw {

/// The save record as JSON, for the save inspector: one key per member of the file, with the
/// member names of the record.
class SaveJson {
 public:
  /// Bad JSON for a save record; the message names the member and what was expected.
  class Error : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  /// The members of a save file, in file order; a member the file lacks or holds as null is
  /// null, so an older file shows what it really carries. Throws nrbf::FormatError when the
  /// bytes are not a save record (a member of the wrong shape included).
  static nlohmann::ordered_json Dump(std::span<const std::uint8_t> bytes);

  /// The record that JSON describes. The two level lists are required and `UnlockedLevels` must
  /// not be empty; other members may be missing or null and then take the read defaults. Every
  /// level with a star entry must be completed. Unknown keys are refused, so that a misspelt
  /// member is not silently dropped. Throws `Error`.
  static Data Parse(const nlohmann::json& json);

  /// `dump FILE`: writes the JSON to `out` and returns 0, or writes the reason to `err` and
  /// returns 1.
  static int DumpFile(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
  /// `write FILE`: reads JSON from `in` and replaces FILE atomically with the record. Nothing
  /// is written when the JSON is bad. Returns 0, or 1 with the reason on `err`.
  static int WriteFile(const std::filesystem::path& file, std::istream& in, std::ostream& err);
};

}  // namespace bw
