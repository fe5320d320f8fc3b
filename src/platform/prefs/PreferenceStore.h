#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/storage/DataFolder.h"

namespace bw {

/// The player's settings as keys with int or string values, kept in `prefs.json` in the data
/// folder. Loading never fails: a missing file gives an empty store; an unreadable or corrupt one is
/// kept aside untouched (never overwritten), logged once, and the store starts empty. Values of other
/// JSON types in the file are kept and written back, never dropped. Main thread only.
class PreferenceStore {
 public:
  static constexpr const char* kFileName = "prefs.json";
  /// A larger file is not a preferences file.
  static constexpr std::size_t kMaxFileBytes = 1u << 20;

  explicit PreferenceStore(const DataFolder& folder);
  /// A store on a file of its own; its folder is created on the first save.
  explicit PreferenceStore(std::filesystem::path file);

  bool HasKey(std::string_view key) const;
  /// The stored integer; the fallback when the key is missing or holds a value that is not a 32-bit
  /// integer.
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  void SetInt(std::string_view key, std::int32_t value);
  /// The stored string; the fallback when the key is missing or holds something else.
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);

  /// Writes the file atomically when something changed since the last save, else does nothing.
  /// Returns false and logs when the file cannot be written; the changes stay and the next Save
  /// tries again.
  bool Save();
  /// True when a change has not been saved yet.
  bool IsDirty() const { return _dirty; }
  const std::filesystem::path& FilePath() const { return _file; }
  /// Changes whenever a value is set to something new or deleted, and no two stores ever share
  /// one: what was read at one revision of a store holds until its revision moves.
  std::uint64_t Revision() const { return _revision; }

 private:
  void Load();
  void Changed();

  std::filesystem::path _file;
  nlohmann::json _values = nlohmann::json::object();
  bool _dirty = false;
  std::uint64_t _revision = 0;
  // A corrupt file that could not be moved aside must not be overwritten by a save.
  bool _fileBlocked = false;
};

}  // namespace bw
