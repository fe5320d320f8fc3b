#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

/// The game's own files (scenes, texts, sprites, sounds...) under one folder, read through the
/// device's file streams: the same calls read a folder on a desktop, an Android app's packed
/// assets (a relative folder, "" for the top) or a browser build's preloaded files. Nothing here
/// writes.
///
/// A packed app cannot list its folders, so listings come from the asset manifest the build
/// writes at the top of the assets: one path a line, relative to that top, '/' between folders.
/// An `AssetFiles` on a subfolder ("assets/locales") finds the manifest of the folders above it.
/// Without a manifest, reads still work and every listing is empty.
class AssetFiles {
 public:
  static constexpr const char* kManifestName = "asset-manifest.txt";
  /// No asset comes near this; a larger file is refused rather than read into memory.
  static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

  explicit AssetFiles(std::filesystem::path folder);

  const std::filesystem::path& Folder() const { return _folder; }
  /// `assetPath` ("en/Main.json") as the device path it is read from.
  std::filesystem::path PathOf(std::string_view assetPath) const;

  /// The whole file. Nothing, with `error` naming the file and why, when it cannot be read or
  /// is larger than `maxBytes`.
  std::optional<std::string> Read(std::string_view assetPath, std::string* error = nullptr,
                                  std::size_t maxBytes = kMaxFileBytes) const;
  /// True when the file can be opened for reading.
  bool Has(std::string_view assetPath) const;
  /// Names of the files directly in `subfolder` (empty: this folder), sorted, from the manifest.
  std::vector<std::string> Files(std::string_view subfolder = {}) const;
  /// Names of the folders directly in `subfolder`, sorted, from the manifest.
  std::vector<std::string> Folders(std::string_view subfolder = {}) const;

  /// Reads any file whole through the device's file streams (see `Read`).
  static std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string* error = nullptr,
                                             std::size_t maxBytes = kMaxFileBytes);
  static bool CanOpen(const std::filesystem::path& file);

  /// Where the game's assets are, the first of: `chosen` (from `--assets`), the folder named by
  /// the environment variable BALLWORKS_ASSETS, `assets` beside the executable, the install
  /// prefix's `share/ballworks` seen from the executable (`../share/ballworks`), and the prefix
  /// the game was built for. A folder counts when it holds the asset manifest. A folder named
  /// by `chosen` or the variable that does not count is an error of its own (no quiet fallback).
  /// Nothing, with `error` naming every place looked at, when none counts.
  static std::optional<std::filesystem::path> FindRoot(const std::string& chosen,
                                                       std::string* error = nullptr);

 private:
  /// Paths below `_folder`, relative to it; null until first needed.
  const std::vector<std::string>& Listing() const;
  std::vector<std::string> NamesIn(std::string_view subfolder, bool folders) const;

  std::filesystem::path _folder;
  mutable std::shared_ptr<const std::vector<std::string>> _listing;
};

}  // namespace bw
