#pragma once

#include <gtest/gtest.h>

#include "platform/core/Vec2.h"

namespace bw {

/// Expects two points to be the same within `eps` on each axis.
inline void ExpectNear(Vec2 actual, Vec2 expected, float eps = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}

}  // namespace bw
