/*
 * Turns the sprites manifest into a map from sprite name to border, skipping entries without a
 * border object, and looks resource paths up in it after cutting them to the manifest's form.
 */
#include "platform/ui/SpriteSlices.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/Json.h"
#include "platform/storage/JsonFile.h"

namespace bw {

void SpriteSlices::Read() {
  // Set before anything can fail, so a missing or broken manifest is not read again on each
  // lookup.
  _read = true;
  const std::string path = _folder + "/manifest.json";
  Json manifest;
  try {
    bool missing = false;
    manifest = LoadJsonFile<Json>(path, path, &missing);
    if (missing) return;
    if (!JsonField(manifest, path)["sprites"].Value().is_object())
      JsonField(manifest, path)["sprites"].Expected("an object of sprites");
  } catch (const DataFileError& e) {
    Log::Error(std::string(e.what()) + "; 9-slice images are drawn stretched");
    return;
  }
  for (const auto& [name, entry] : manifest["sprites"].items()) {
    if (!entry.is_object() || !entry.contains("border") || !entry["border"].is_object()) continue;
    const Json& b = entry["border"];
    auto side = [&](const char* key) {
      if (!b.contains(key) || !b[key].is_number()) return 0.0f;
      double side = b[key].get<double>();
      // An infinite, NaN or huge side counts as 0, as a missing one does.
      return std::isfinite(side) && std::abs(side) < 1e6 ? static_cast<float>(side) : 0.0f;
    };
    _borders[name] = {side("left"), side("bottom"), side("right"), side("top")};
  }
}

SliceBorder SpriteSlices::BorderOf(std::string_view resourcePath) {
  if (!_read) Read();
  // "Sprites/UI/Button_Green.png" becomes "UI/Button_Green": 8 characters go in front and 4
  // behind.
  if (resourcePath.starts_with("Sprites/")) resourcePath.remove_prefix(8);
  if (resourcePath.ends_with(".png")) resourcePath.remove_suffix(4);
  auto found = _borders.find(std::string(resourcePath));
  return found == _borders.end() ? SliceBorder{} : found->second;
}

}  // namespace bw
