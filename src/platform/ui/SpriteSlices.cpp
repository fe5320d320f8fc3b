#include "platform/ui/SpriteSlices.h"

#include "platform/backend/AssetFiles.h"
#include "platform/core/Log.h"
#include "platform/scene/Json.h"

namespace bw {

void SpriteSlices::Read() {
  _read = true;
  const std::string path = _folder + "/manifest.json";
  if (!AssetFiles::CanOpen(path)) return;
  std::string error;
  auto text = AssetFiles::ReadFile(path, &error);
  if (!text) {
    Log::Error(error + "; 9-slice images are drawn stretched");
    return;
  }
  Json manifest = Json::parse(*text, nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object() || !manifest.contains("sprites") ||
      !manifest["sprites"].is_object()) {
    Log::Error(path + ": not a sprite manifest; 9-slice images are drawn stretched");
    return;
  }
  for (const auto& [name, entry] : manifest["sprites"].items()) {
    if (!entry.is_object() || !entry.contains("border") || !entry["border"].is_object()) continue;
    const Json& b = entry["border"];
    auto side = [&](const char* key) {
      return b.contains(key) && b[key].is_number() ? b[key].get<float>() : 0.0f;
    };
    _borders[name] = {side("left"), side("bottom"), side("right"), side("top")};
  }
}

SliceBorder SpriteSlices::BorderOf(std::string_view resourcePath) {
  if (!_read) Read();
  if (resourcePath.starts_with("Sprites/")) resourcePath.remove_prefix(8);
  if (resourcePath.ends_with(".png")) resourcePath.remove_suffix(4);
  auto found = _borders.find(std::string(resourcePath));
  return found == _borders.end() ? SliceBorder{} : found->second;
}

}  // namespace bw
