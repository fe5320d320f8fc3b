#pragma once

#include <vector>

#include "platform/core/Rect.h"
#include "platform/core/Vec2.h"

namespace bw {

/// How a filled image grows as its fill amount goes from 0 to 1.
enum class EFillMethod { Horizontal, Vertical, Radial360 };

/// Insets of a picture's 9-slice frame: in sprite pixels when they describe a sprite, in the
/// rectangle's units when they describe where the frame lands.
struct SliceBorder {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  bool Empty() const { return left <= 0.0f && bottom <= 0.0f && right <= 0.0f && top <= 0.0f; }
};

/// Triangles of one UI picture in its element's own space (y up), each corner with the point
/// of the texture it shows (0..1 from the texture's top-left). Buffers are kept between frames.
class UiMesh {
 public:
  struct Corner {
    Vec2 position;
    Vec2 uv;
  };

  void Clear() {
    _corners.clear();
    _indices.clear();
  }
  const std::vector<Corner>& Corners() const { return _corners; }
  const std::vector<int>& Indices() const { return _indices; }

  /// The whole texture over `rect`.
  void AddQuad(const Rect& rect);
  /// A 9-slice frame: corners keep their size, edges stretch one way, the centre both.
  /// `frame` is where the insets land in `rect` (shrunk evenly when they do not fit);
  /// `texture` the insets in texture pixels of a `textureWidth` × `textureHeight` picture.
  void AddSliced(const Rect& rect, SliceBorder frame, const SliceBorder& texture, int textureWidth,
                 int textureHeight, bool fillCenter = true);
  /// The part of the texture over `rect` that a fill of `amount` (0..1) shows. `origin` is
  /// where the fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial
  /// 0 bottom, 1 right, 2 top, 3 left, sweeping clockwise or counter-clockwise.
  void AddFilled(const Rect& rect, EFillMethod method, int origin, bool clockwise, float amount);

 private:
  void AddPart(const Rect& rect, const Rect& uvRect);
  /// The texture point of a position in `rect`, whole texture over it.
  static Vec2 UvOf(const Rect& rect, Vec2 p);

  std::vector<Corner> _corners;
  std::vector<int> _indices;
};

}  // namespace bw
