#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/Vec2.h"

// Colliders compare the fields their shape is built from against the values of its last build,
// bit for bit, so that a NaN typed into a field rebuilds the shape once rather than every step.
namespace bw::detail {

inline bool SameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

inline bool SameBits(Vec2 a, Vec2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }

inline bool SameBits(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
  static_assert(sizeof(Vec2) == 2 * sizeof(float), "points are compared as plain floats");
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec2)) == 0);
}

}  // namespace bw::detail
