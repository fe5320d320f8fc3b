#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"

namespace bw {

/// One pixel as stored in an image: 8-bit red, green, blue and alpha, not premultiplied.
struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr bool operator==(const Rgba8&) const = default;
  static Rgba8 FromColor(Color c);
  constexpr Color ToColor() const { return Color::FromBytes(r, g, b, a); }
};

/// Pixels in memory: rows from the top, RGBA8. What sprites are made of and what a screenshot
/// returns. A default image is empty (0 × 0).
class Image {
 public:
  Image() = default;
  Image(int width, int height, Rgba8 fill = {});

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Empty() const { return _width == 0 || _height == 0; }
  /// `x` and `y` must lie inside the image; (0, 0) is the top-left pixel.
  Rgba8 At(int x, int y) const { return _pixels[Index(x, y)]; }
  void Set(int x, int y, Rgba8 pixel) { _pixels[Index(x, y)] = pixel; }
  /// The pixels as bytes, rows from the top, 4 bytes a pixel, no padding.
  const std::uint8_t* Bytes() const { return reinterpret_cast<const std::uint8_t*>(_pixels.data()); }
  std::uint8_t* Bytes() { return reinterpret_cast<std::uint8_t*>(_pixels.data()); }
  /// Reshapes the image, keeping its buffer when it is large enough. The pixels are undefined.
  void Resize(int width, int height);

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
  }

  int _width = 0;
  int _height = 0;
  std::vector<Rgba8> _pixels;
};

static_assert(sizeof(Rgba8) == 4, "images are handed to the device as packed RGBA bytes");

}  // namespace bw
