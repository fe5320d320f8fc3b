/*
 * Checks EvaluateEase by number: one test sweeps the eases from Linear to InOutBounce by their
 * integer values, the other compares picked points with worked results. The sweep needs the
 * enumerators to be contiguous, and an ease placed outside those two goes untested. No state is
 * shared between the tests.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace bw {
namespace {

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (int e = static_cast<int>(EEase::Linear); e <= static_cast<int>(EEase::InOutBounce); ++e) {
    const EEase ease = static_cast<EEase>(e);
    EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-6f) << "ease " << e;
    EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-6f) << "ease " << e;
    EXPECT_NEAR(EvaluateEase(ease, 0.001f), 0.0f, 0.05f) << "ease " << e << " jumps at the start";
    EXPECT_NEAR(EvaluateEase(ease, 0.999f), 1.0f, 0.05f) << "ease " << e << " jumps at the end";
  }
}

TEST(Ease, ShapesMatchTheirNames) {
  struct Case {
    EEase ease;
    float t;
    float expected;
  };
  // The values follow from the curves' formulas: OutQuad at 0.5 gives 1 - 0.5² = 0.75, InOutQuad
  // at 0.25 gives 2 × 0.25² = 0.125. OutBounce at 1/2.75 is its first touch of 1.
  for (Case c :
       {Case{EEase::Linear, 0.3f, 0.3f}, Case{EEase::OutQuad, 0.5f, 0.75f}, Case{EEase::InQuad, 0.5f, 0.25f},
        Case{EEase::InOutQuad, 0.25f, 0.125f}, Case{EEase::InOutQuad, 0.75f, 0.875f},
        Case{EEase::InOutSine, 0.5f, 0.5f}, Case{EEase::OutCubic, 0.5f, 0.875f},
        Case{EEase::OutBounce, 1.0f / 2.75f, 1.0f}, Case{EEase::InOutBack, 0.5f, 0.5f}}) {
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f)
        << "ease " << static_cast<int>(c.ease) << " at " << c.t;
  }
  EXPECT_EQ(kDefaultEase, EEase::OutQuad);
  // Back overshoots its end before settling; bounce never leaves [0, 1].
  EXPECT_GT(EvaluateEase(EEase::OutBack, 0.6f), 1.05f);
  for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
    EXPECT_GE(EvaluateEase(EEase::OutBounce, t), -1e-6f);
    EXPECT_LE(EvaluateEase(EEase::OutBounce, t), 1.0f + 1e-6f);
  }
}

}  // namespace
}  // namespace bw
