#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/storage/FileResult.h"

namespace bw {

/// Whole-file reads and writes for the player's files, so that nothing earned is lost to a crash, a
/// full disk or a file that went bad. Errors are returned, never thrown.
class AtomicFile {
 public:
  static constexpr std::size_t kDefaultMaxBytes = 64u << 20;

  /// Reads the whole file. Kind::NotFound when there is none, so a first start can be told from a
  /// disk that fails; Kind::TooLarge past `maxBytes`.
  static FileResult<std::vector<std::uint8_t>> Read(const std::filesystem::path& path,
                                                    std::size_t maxBytes = kDefaultMaxBytes);

  /// Replaces the file with `bytes` so that any reader, and any crash at any moment, sees either the
  /// old file whole or the new one whole: a temporary file beside it is written, flushed to disk and
  /// renamed over it. On failure the old file is untouched and the temporary file removed. The
  /// folder must exist.
  static std::optional<FileError> Write(const std::filesystem::path& path,
                                        std::span<const std::uint8_t> bytes);
  static std::optional<FileError> Write(const std::filesystem::path& path, std::string_view text);

  /// Removes the temporary files that writes into `folder` left behind when their game was
  /// killed mid-write: `.<name>.tmp-<process>-<n>` of a process that is no longer running, and
  /// the fixed `<name>.tmp` of older versions. Temporaries of a game still running are kept.
  /// Returns how many were removed.
  static std::size_t RemoveLeftovers(const std::filesystem::path& folder);

  /// Moves a file that could not be read out of the way, to `<name>.broken-<UTC time>` (then
  /// `-2`, `-3` … if that is taken), so the game can start afresh while the file waits for someone
  /// to look at it. Never replaces an existing file. Returns the new path.
  static FileResult<std::filesystem::path> KeepAside(const std::filesystem::path& path);
};

}  // namespace bw
