/*
 * Holds the settings in memory as one JSON object, read from the file at construction and written
 * back whole by Save. Getters check the stored type before converting, so a mismatch gives the
 * fallback instead of an exception. Setters ignore a value that is already there; a real change
 * goes through Changed, which marks the store dirty and takes a new revision. Load also decides
 * whether Save may write to the file at all.
 */
#include "platform/prefs/PreferenceStore.h"

#include <atomic>
#include <limits>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonFile.h"

namespace bw {

PreferenceStore::PreferenceStore(const DataFolder& folder) : PreferenceStore(folder.FilePath(kFileName)) {}

namespace {
// One counter serves all stores, which keeps their revisions distinct; the first one handed out is
// 1.
std::uint64_t NextRevision() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}
}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file)
    : _file(std::move(file)), _revision(NextRevision()) {
  Load();
}

void PreferenceStore::Changed() {
  _dirty = true;
  _revision = NextRevision();
}

void PreferenceStore::Load() {
  FileResult<std::string> read = ReadDataFile(_file, kMaxFileBytes);
  // A missing file is no error: the store stays empty and clean, so Save creates nothing until a
  // value is set.
  if (!read && read.Error().kind == FileError::Kind::NotFound) return;
  std::string problem;
  if (read) {
    try {
      nlohmann::json parsed = ParseJsonText<nlohmann::json>(read.Value(), _file.string());
      // Valid JSON such as `[1, 2]` has no keys to look up, so it is handled like a corrupt file.
      if (parsed.is_object()) {
        _values = std::move(parsed);
        return;
      }
      problem = "it is not a JSON object";
    } catch (const DataFileError& e) {
      problem = e.Detail();
    }
  } else {
    problem = read.Error().message;
  }
  FileResult<std::filesystem::path> aside = AtomicFile::KeepAside(_file);
  if (aside) {
    Log::Error("Preferences: cannot read " + _file.string() + " (" + problem + "); kept it as " +
               aside.Value().string() + " and starting with default settings");
  } else {
    // Nothing clears this again: for the rest of the store's life, Save refuses as soon as there
    // is a change to write.
    _fileBlocked = true;
    Log::Error("Preferences: cannot read " + _file.string() + " (" + problem + ") nor keep it aside (" +
               aside.Error().message + "); using default settings and leaving the file alone");
  }
}

bool PreferenceStore::HasKey(std::string_view key) const { return _values.contains(key); }

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) const {
  auto found = _values.find(key);
  if (found == _values.end() || !found->is_number_integer()) return fallback;
  // The parser stores non-negative integers as unsigned and negative ones as signed, so each kind
  // has its own range check. A stored 3000000000 exceeds 2147483647 and gives the fallback instead
  // of wrapping to a negative number.
  if (found->is_number_unsigned()) {
    auto value = found->get<std::uint64_t>();
    return value <= std::uint64_t(std::numeric_limits<std::int32_t>::max()) ? static_cast<std::int32_t>(value)
                                                                            : fallback;
  }
  auto value = found->get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return fallback;
  return static_cast<std::int32_t>(value);
}

// Setting the value already stored leaves the store clean and its revision unmoved; a 5 parsed as
// unsigned still equals the signed 5 compared here.
void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  auto found = _values.find(key);
  // Only an integer counts as the same: a stored 1.0 reads as the fallback, so it must be replaced.
  if (found != _values.end() && found->is_number_integer() && *found == nlohmann::json(value)) return;
  _values[std::string(key)] = value;
  Changed();
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  auto found = _values.find(key);
  if (found == _values.end() || !found->is_string()) return std::string(fallback);
  return found->get<std::string>();
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  auto found = _values.find(key);
  if (found != _values.end() && found->is_string() && found->get_ref<const std::string&>() == value) return;
  _values[std::string(key)] = std::string(value);
  Changed();
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto found = _values.find(key);
  if (found == _values.end()) return;
  _values.erase(found);
  Changed();
}

bool PreferenceStore::Save() {
  if (!_dirty) return true;
  if (_fileBlocked) {
    Log::Error("Preferences: not saving over " + _file.string() + ", which could not be read or kept aside");
    return false;
  }
  // A bare file name has no parent folder to create.
  if (_file.has_parent_path()) {
    if (std::optional<FileError> error = DataFolder(_file.parent_path()).Create()) {
      Log::Error("Preferences: " + error->message);
      return false;
    }
  }
  // Text that is not valid UTF-8 cannot be JSON; replacing the bad bytes beats losing the file.
  const std::string text = _values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (std::optional<FileError> error = AtomicFile::Write(_file, text)) {
    Log::Error("Preferences: " + error->message);
    return false;
  }
  _dirty = false;
  return true;
}

}  // namespace bw
