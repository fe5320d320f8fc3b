#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/FileResult.h"

namespace bw {

/// The per-user folder that holds the save and the preferences. Chosen once at start-up and then
/// only read; created on demand, since a first start has none.
class DataFolder {
 public:
  /// Looks up an environment variable; empty when unset.
  using Environment = std::function<std::optional<std::string>(const char* name)>;
  static std::optional<std::string> SystemEnvironment(const char* name);

  /// The folder to use: `overridePath` (from --data-dir) when given, else `platformPath` (the
  /// device's own per-user folder) when given, else Fallback().
  static DataFolder Choose(const std::filesystem::path& overridePath,
                           const std::filesystem::path& platformPath,
                           const Environment& environment = SystemEnvironment);
  /// $XDG_DATA_HOME/Ballworks/Ballworks when it is an absolute path, else
  /// ~/.local/share/Ballworks/Ballworks (where the device's lookup puts it too), else
  /// Ballworks-data in the working folder when there is no home at all.
  static std::filesystem::path Fallback(const Environment& environment = SystemEnvironment);

  explicit DataFolder(std::filesystem::path path);

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path FilePath(std::string_view fileName) const { return _path / fileName; }

  /// Creates the folder and its parents when missing; fine when it exists.
  std::optional<FileError> Create() const;

 private:
  std::filesystem::path _path;
};

}  // namespace bw
