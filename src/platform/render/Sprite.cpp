/*
 * Builds sprites either from a ready image or from a size and a decoder that runs on the first
 * call to Pixels. Unusable input is replaced in the constructors, so the size and pixel density
 * that layout divides by are valid from the start.
 */
#include "platform/render/Sprite.h"

#include <atomic>

namespace bw {
namespace {
std::uint64_t NextSpriteSerial() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

std::shared_ptr<const Image> WhitePixel() {
  return std::make_shared<const Image>(1, 1, Rgba8{255, 255, 255, 255});
}
}  // namespace

Sprite::Sprite(std::string name, std::shared_ptr<const Image> image, float pixelsPerUnit, Vec2 pivot)
    : _name(std::move(name)),
      _image(image && !image->Empty() ? std::move(image) : WhitePixel()),
      _pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit),
      _pivot(pivot),
      _serial(NextSpriteSerial()) {
  // Read from the image kept, not the argument, so a missing image gives a size of 1 × 1.
  _width = _image->Width();
  _height = _image->Height();
}

Sprite::Sprite(std::string name, int width, int height, Decoder decode, float pixelsPerUnit, Vec2 pivot)
    : _name(std::move(name)),
      _width(width > 0 && height > 0 ? width : 1),
      _height(width > 0 && height > 0 ? height : 1),
      _decode(std::move(decode)),
      _pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit),
      _pivot(pivot),
      _serial(NextSpriteSerial()) {}

const Image& Sprite::Pixels() const {
  std::call_once(_decoded, [this] {
    // A sprite made from a ready image already has its pixels and no decoder to run.
    if (_image) return;
    std::shared_ptr<const Image> image = _decode ? _decode() : nullptr;
    // Frees whatever the decoder captured, since it will not be called again.
    _decode = nullptr;
    bool fits = image && image->Width() == _width && image->Height() == _height;
    _image = fits ? std::move(image) : WhitePixel();
  });
  return *_image;
}

Vec2 Sprite::Size() const { return {PixelWidth() / _pixelsPerUnit, PixelHeight() / _pixelsPerUnit}; }

Rect Sprite::LocalRect() const {
  Vec2 size = Size();
  // A 200 × 100 picture at 100 pixels a unit with a centred pivot gives x = -1, y = -0.5 and a
  // size of 2 × 1.
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

}  // namespace bw
