#include "platform/storage/DataFolder.h"

#include <cstdlib>

namespace bw {
namespace {

// The same folder the device's own lookup gives on a desktop: maker, then game.
constexpr const char* kGameFolder = "Ballworks/Ballworks";

}  // namespace

std::optional<std::string> DataFolder::SystemEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

DataFolder DataFolder::Choose(const std::filesystem::path& overridePath,
                              const std::filesystem::path& platformPath, const Environment& environment) {
  if (!overridePath.empty()) return DataFolder(overridePath);
  if (!platformPath.empty()) return DataFolder(platformPath);
  return DataFolder(Fallback(environment));
}

std::filesystem::path DataFolder::Fallback(const Environment& environment) {
  // A relative XDG_DATA_HOME is invalid and must be ignored, or the saves would follow the
  // working folder around.
  if (auto data = environment("XDG_DATA_HOME"); data && std::filesystem::path(*data).is_absolute()) {
    return std::filesystem::path(*data) / kGameFolder;
  }
  if (auto home = environment("HOME")) return std::filesystem::path(*home) / ".local" / "share" / kGameFolder;
  return std::filesystem::path("Ballworks-data");
}

DataFolder::DataFolder(std::filesystem::path path) : _path(std::move(path)) {}

std::optional<FileError> DataFolder::Create() const {
  std::error_code error;
  std::filesystem::create_directories(_path, error);
  if (error || !std::filesystem::is_directory(_path, error)) {
    return FileError{FileError::Kind::Io,
                     "cannot create the data folder " + _path.string() + ": " +
                         (error ? error.message() : "a file of that name is in the way")};
  }
  return std::nullopt;
}

}  // namespace bw
