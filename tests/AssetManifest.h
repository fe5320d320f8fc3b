#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/AssetFiles.h"

namespace bw::test {

/// Writes the asset manifest of a folder made by a test, as the build does for the game's assets:
/// every file below it, one relative path a line.
inline void WriteAssetManifest(const std::filesystem::path& folder) {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::string path = entry.path().lexically_relative(folder).generic_string();
    if (path != AssetFiles::kManifestName) paths.push_back(std::move(path));
  }
  std::sort(paths.begin(), paths.end());
  std::ofstream out(folder / AssetFiles::kManifestName, std::ios::binary);
  for (const auto& path : paths) out << path << '\n';
}

}  // namespace bw::test
