#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/backend/Image.h"
#include "platform/core/Rect.h"
#include "platform/core/Vec2.h"

namespace bw {

/// A picture the board shows: an image with a pixel density and a pivot. Immutable once made;
/// renderers share it. The pivot is where the object's position falls on the picture, from
/// the bottom-left (0, 0) to the top-right (1, 1).
class Sprite {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100.0f;

  /// A missing or empty `image` becomes one white pixel; `pixelsPerUnit` at or below zero counts
  /// as the default.
  Sprite(std::string name, std::shared_ptr<const Image> image, float pixelsPerUnit = kDefaultPixelsPerUnit,
         Vec2 pivot = {0.5f, 0.5f});
  /// Reads its pixels only when they are first asked for (when it is first drawn): a game that
  /// never draws, such as a headless run, never decodes it. `width` × `height` are the
  /// picture's size as its file's header gives it, so layout needs no pixels. A `decode` that
  /// gives nothing, an empty image or one of another size leaves one white pixel to draw, and
  /// the size stays the header's. `decode` runs at most once, even from several threads.
  using Decoder = std::function<std::shared_ptr<const Image>()>;
  Sprite(std::string name, int width, int height, Decoder decode, float pixelsPerUnit = kDefaultPixelsPerUnit,
         Vec2 pivot = {0.5f, 0.5f});
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  /// The resource path it was loaded from, or the name it was given.
  const std::string& Name() const { return _name; }
  const Image& Pixels() const;
  int PixelWidth() const { return _width; }
  int PixelHeight() const { return _height; }
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  Vec2 Pivot() const { return _pivot; }
  /// Width and height in world units at scale 1.
  Vec2 Size() const;
  /// The picture's rectangle around its pivot, in its object's local units.
  Rect LocalRect() const;
  /// Unique for the life of the process, so a drawing backend can remember its texture.
  std::uint64_t Serial() const { return _serial; }

 private:
  std::string _name;
  int _width;
  int _height;
  // Set at construction, or by `_decode` the first time the pixels are asked for.
  mutable std::shared_ptr<const Image> _image;
  mutable Decoder _decode;
  mutable std::once_flag _decoded;
  float _pixelsPerUnit;
  Vec2 _pivot;
  std::uint64_t _serial;
};

}  // namespace bw
