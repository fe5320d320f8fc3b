#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteCache.h"
#include "platform/scene/FieldTraits.h"

namespace bw {

/// A sprite field in scene and prefab files: its project path,
/// `"assets/sprites/Particles/Shard.png"`, or null for none. The picture comes from the
/// `SpriteCache` the loader was given (`SceneLoader::Provide`); a file that sets a sprite with no
/// cache given, a path outside the sprites folder or a missing picture fails the load.
template <>
struct FieldTraits<std::shared_ptr<const Sprite>> {
  static void Read(const Json& value, std::shared_ptr<const Sprite>& out, const FieldReader& at) {
    if (value.is_null()) {
      out = nullptr;
      return;
    }
    if (!value.is_string()) at.Expected("a sprite path \"assets/sprites/....png\" or null", value);
    constexpr std::string_view kFolder = "assets/sprites/";
    const auto& path = value.get_ref<const std::string&>();
    if (!path.starts_with(kFolder)) at.Fail("sprite \"" + path + "\" is not under " + std::string(kFolder));
    at.AssetFile(path);  // fails on paths that climb out of the assets folder
    SpriteCache* cache = at.Service<SpriteCache>();
    if (!cache) at.Fail("sprite \"" + path + "\" cannot be read: the loader was given no sprite cache");
    std::string error;
    std::shared_ptr<const Sprite> sprite = cache->Load(std::string_view(path).substr(kFolder.size()), &error);
    if (!sprite) at.Fail("no sprite \"" + path + "\"" + (error.empty() ? "" : ": " + error));
    out = std::move(sprite);
  }
};

}  // namespace bw
