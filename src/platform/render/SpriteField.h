#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/scene/FieldTraits.h"

namespace bw {

/// A sprite by its resource path, `"Sprites/UI/Button_Green"` (or `"UI/Button_Green"`), or
/// `null` for none. Loaded through the `SpriteCache` the loader was given; a path with no
/// sprite behind it, or a load with no sprite cache, is an error naming the field.
template <>
struct FieldTraits<std::shared_ptr<const Sprite>> {
  static void Read(const Json& value, std::shared_ptr<const Sprite>& out, const FieldReader& at);
};

}  // namespace bw
