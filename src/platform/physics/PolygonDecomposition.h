#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/Vec2.h"

namespace bw::detail {

/// The convex pieces of a polygon outline, or why it has none.
struct ConvexSplit {
  std::vector<std::vector<Vec2>> pieces;  ///< counter-clockwise, each with 3..maxVertices points
  std::string error;                      ///< empty on success; a sentence for the level designer
  bool Ok() const { return error.empty(); }
};

/// Splits a simple polygon outline (either winding, closed implicitly) into convex pieces of at
/// most `maxVertices` points. Points closer than `weld` to their neighbour count as one, and
/// points on a straight run are dropped. A convex outline comes back whole. An outline with
/// fewer than three distinct points, no area, or edges that cross fails with a reason; it is
/// never "repaired" into a different shape.
ConvexSplit SplitIntoConvex(std::span<const Vec2> outline, int maxVertices, float weld);

/// Twice the signed area: positive for a counter-clockwise outline.
float SignedArea2(std::span<const Vec2> points);

}  // namespace bw::detail
