/*
 * Turns float colours into bytes and keeps a pixel buffer of exactly width times height, counting
 * a negative side as zero.
 */
#include "platform/backend/Image.h"

#include <algorithm>
#include <cmath>

namespace bw {
namespace {
std::uint8_t ToByte(float channel) {
  // Clamped first, then rounded to nearest: 0.5 gives 127.5 and so 128, while 1.2 gives 255.
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Rgba8 Rgba8::FromColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Image::Image(int width, int height, Rgba8 fill)
    : _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), fill) {}

void Image::Resize(int width, int height) {
  _width = std::max(width, 0);
  _height = std::max(height, 0);
  _pixels.resize(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
}

}  // namespace bw
