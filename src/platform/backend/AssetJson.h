#pragma once

#include <filesystem>
#include <string>

#include "platform/backend/AssetFiles.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/JsonFile.h"

namespace bw {

/// Reads and parses one of the game's own JSON files through the asset file layer, with the
/// same checks and messages as any data file: `shownName` names the file in every message.
/// Throws a `DataFileError`; `missing` is set instead when given and the file cannot be opened
/// (an optional file such as a folder's sprite manifest).
template <typename J>
J LoadAssetJson(const std::filesystem::path& file, const std::string& shownName, bool* missing = nullptr) {
  if (missing && !AssetFiles::CanOpen(file)) {
    *missing = true;
    return J();
  }
  std::string error;
  std::optional<std::string> text = AssetFiles::ReadFile(file, &error, kMaxDataFileBytes);
  if (!text) throw DataFileError(shownName, "", error);
  if (missing) *missing = false;
  return ParseJsonText<J>(*text, shownName);
}

}  // namespace bw
