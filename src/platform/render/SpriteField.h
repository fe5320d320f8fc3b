#pragma once

#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteCache.h"
#include "platform/scene/FieldReader.h"
#include "platform/scene/FieldTraits.h"

namespace bw {

/// Sprites in scene files are resource paths ("Sprites/Balls/Default"), or null for none. The
/// loader must be given the game's SpriteCache as a service.
template <>
struct FieldTraits<std::shared_ptr<const Sprite>> {
  static void Read(const Json& value, std::shared_ptr<const Sprite>& out, const FieldReader& at) {
    if (value.is_null()) {
      out = nullptr;
      return;
    }
    if (!value.is_string()) at.Expected("a sprite path such as \"Sprites/Balls/Default\"", value);
    SpriteCache* cache = at.Service<SpriteCache>();
    if (!cache) at.Fail("sprites cannot be loaded here: the loader has no sprite cache");
    std::string error;
    out = cache->Load(value.get<std::string>(), &error);
    if (!out) at.Fail(error);
  }
};

}  // namespace bw
