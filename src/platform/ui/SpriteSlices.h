#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/UiMesh.h"

namespace bw {

/// The 9-slice borders of sprites, as the sprites folder's manifest.json lists them
/// (`"border": {"left": 56, "top": 40, "right": 56, "bottom": 52}`, in sprite pixels). Read
/// once, on first use; a manifest that is missing or unreadable gives no borders (logged once).
class SpriteSlices {
 public:
  /// `spritesFolder` is typically `assets/sprites`.
  explicit SpriteSlices(std::string spritesFolder) : _folder(std::move(spritesFolder)) {}

  /// The borders of the sprite with this resource path ("Sprites/UI/Button_Green" or
  /// "UI/Button_Green"); empty when it has none.
  SliceBorder BorderOf(std::string_view resourcePath);

 private:
  void Read();

  std::string _folder;
  std::unordered_map<std::string, SliceBorder> _borders;
  bool _read = false;
};

}  // namespace bw
