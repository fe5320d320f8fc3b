#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Sprite.h"

namespace bw {

/// Sprites by resource path, loaded once from the sprites folder and kept for the life of the
/// cache.
///
/// A resource path names a PNG under the sprites folder without its extension:
/// "Sprites/Balls/Default" and "Balls/Default" both name `<sprites folder>/Balls/Default.png`
/// (the leading "Sprites/" is the resource kind and may be left out; a trailing ".png" is
/// allowed). Paths are relative, use '/', and may not climb out of the folder with "..".
/// Every sprite gets the default pixel density (100 pixels a unit) and a centred pivot.
class SpriteCache {
 public:
  /// `spritesFolder` is typically `assets/sprites`.
  explicit SpriteCache(std::string spritesFolder);

  const std::string& Folder() const { return _folder; }

  /// The sprite, or null when there is none. A missing file is not an error the cache reports:
  /// the game falls back on its own (a skin without a picture keeps the previous one). A
  /// malformed path or a file that exists but cannot be read is logged. `error`, when given,
  /// says why in every case. Results, missing ones included, are remembered.
  std::shared_ptr<const Sprite> Load(std::string_view resourcePath, std::string* error = nullptr);

  /// The file a resource path names, or empty (and `error` filled) when the path is malformed.
  std::string FileFor(std::string_view resourcePath, std::string* error = nullptr) const;

  /// Forgets every sprite; renderers keep the ones they hold.
  void Clear() { _loaded.clear(); }

 private:
  struct Entry {
    std::shared_ptr<const Sprite> sprite;
    std::string error;
  };

  std::string _folder;
  struct Layout {
    float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
    Vec2 pivot{0.5f, 0.5f};
  };
  /// The pixel density and pivot the folder's manifest.json gives a sprite, read once; a
  /// sprite the manifest does not list keeps the defaults.
  Layout LayoutFor(const std::string& key);

  std::unordered_map<std::string, Entry> _loaded;
  std::unordered_map<std::string, Layout> _layouts;
  bool _manifestRead = false;
};

}  // namespace bw
