#include "platform/render/Sprite.h"

#include <atomic>

namespace bw {
namespace {
std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}
}  // namespace

Sprite::Sprite(std::string name, std::shared_ptr<const Image> image, float pixelsPerUnit, Vec2 pivot)
    : _name(std::move(name)),
      _image(image && !image->Empty() ? std::move(image)
                                      : std::make_shared<const Image>(1, 1, Rgba8{255, 255, 255, 255})),
      _pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit),
      _pivot(pivot),
      _serial(NextSerial()) {}

Vec2 Sprite::Size() const { return {PixelWidth() / _pixelsPerUnit, PixelHeight() / _pixelsPerUnit}; }

Rect Sprite::LocalRect() const {
  Vec2 size = Size();
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

}  // namespace bw
