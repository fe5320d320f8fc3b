/*
 * Describes a box by corner and size and tests it against points and other boxes.
 */
#pragma once

#include "platform/core/Vec2.h"

namespace bw {

/// An axis-aligned rectangle: lower-left corner and size.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside here, while Overlaps needs shared area: boxes that only touch along an
  // edge do not overlap.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool Overlaps(const Rect& o) const {
    return x < o.XMax() && o.x < XMax() && y < o.YMax() && o.y < YMax();
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace bw
