#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/storage/FileResult.h"

namespace bw {

/// A data file (scene, replay, script, skin, preferences…) that cannot be used. The message
/// names the file, the place inside it and what is wrong, for whoever has to fix it:
/// `replays/7.json: actions/3/tick: expected a whole number from 0, got "x"`.
class DataFileError : public std::runtime_error {
 public:
  DataFileError(std::string file, std::string path, std::string detail);

  const std::string& File() const { return _file; }
  /// Where in the file ("actions/3/tick"); empty for the file as a whole.
  const std::string& Path() const { return _path; }
  const std::string& Detail() const { return _detail; }

 protected:
  /// For errors that add to the message (a scene's "used by" chain): `message` is the whole.
  DataFileError(std::string file, std::string path, std::string detail, const std::string& message);

 private:
  std::string _file;
  std::string _path;
  std::string _detail;
};

/// The largest data file the game reads. No shipped or written file comes near it; past it a
/// file is broken or is not a file at all (`/dev/urandom`), and reading stops with a message.
constexpr std::size_t kMaxDataFileBytes = 8u << 20;

/// Reads the whole text of a data file, at most `maxBytes`. Errors name the file: Kind::NotFound
/// when there is none, Kind::TooLarge past the limit ("… is larger than 8 MiB"), Kind::Io for
/// anything that is not a regular file or cannot be read.
FileResult<std::string> ReadDataFile(const std::filesystem::path& path,
                                     std::size_t maxBytes = kMaxDataFileBytes);

/// "8 MiB", "512 KiB", "300 bytes": a limit as a person reads it.
std::string ShownSize(std::size_t bytes);

/// Whether a name that came from outside (a level named by a replay or the command line) is a
/// plain name and not a path: not empty, no slash or backslash, not "." or "..", no control
/// character. Only plain names are looked up in a folder.
bool IsPlainName(std::string_view name);

}  // namespace bw
