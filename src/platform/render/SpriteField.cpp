/*
 * Reads a sprite field from JSON: null clears it, and a string is passed as it stands to the
 * SpriteCache that the reader provides.
 */
#include "platform/render/SpriteField.h"

#include "platform/render/SpriteCache.h"

namespace bw {

void FieldTraits<std::shared_ptr<const Sprite>>::Read(const Json& value, std::shared_ptr<const Sprite>& out,
                                                      const FieldReader& at) {
  if (value.is_null()) {
    out = nullptr;
    return;
  }
  if (!value.is_string()) at.Expected("a sprite path such as \"Sprites/UI/Panel\", or null", value);
  auto* cache = at.Service<SpriteCache>();
  if (!cache) at.Fail("sprites cannot be read here: the loader was given no sprite cache");
  std::string error;
  auto sprite = cache->Load(value.get<std::string>(), &error);
  // The cache does not log a missing file, so its error text is what carries the reason into the
  // load failure.
  if (!sprite) at.Fail(error.empty() ? "no sprite \"" + value.get<std::string>() + "\"" : error);
  out = std::move(sprite);
}

}  // namespace bw
