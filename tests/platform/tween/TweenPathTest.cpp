/*
 * Tests path shapes in two ways: by building a TweenPath and sampling Evaluate over 0 to 1, and by
 * riding a point along a path with TweenManager::Path. Evaluate takes a fraction of the length
 * travelled, not a curve parameter, and the expected positions depend on that. A path joins a
 * starting position to the given points, so Build's second argument or the getter supplies the
 * first one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenPath.h"

namespace bw {
namespace {

// The least distance over 4001 samples can only overstate the true one. Callers asking for
// closeness must allow for the gap between samples, about 0.002 on a path 9 units long.
float DistanceToCurve(const TweenPath& path, Vec2 point) {
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i <= 4000; ++i) best = std::min(best, Vec2::Distance(path.Evaluate(i / 4000.0f), point));
  return best;
}

TEST(TweenPath, EveryPathTypeRunsFromItsStartExactlyToItsLastPoint) {
  const std::vector<Vec2> points = {{1, 2}, {3, 1}, {4, 4}, {6, 0}, {7, 3}, {9, 1}};
  for (EPathType type : {EPathType::Linear, EPathType::CatmullRom, EPathType::CubicBezier}) {
    // A Bezier segment takes three points, so 1 and 2 do not fill one; the ride must still land on
    // the last point given.
    for (std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{3}, points.size()}) {
      TweenManager tweens;
      Vec2 ball{-1, -1};
      std::vector<Vec2> seen;
      tweens.Path([&] { return ball; },
                  [&](Vec2 p) {
                    ball = p;
                    seen.push_back(p);
                  },
                  std::span(points).first(count), 1.0f, type);
      // An update of no time still starts the tween and sets the starting position once.
      tweens.Update(0.0f, 0.0f);
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen.front(), (Vec2{-1, -1})) << "type " << static_cast<int>(type);
      for (int i = 0; i < 20; ++i) tweens.Update(0.05f, 0.05f);
      EXPECT_EQ(ball, points[count - 1]) << "type " << static_cast<int>(type) << ", " << count << " points";
      EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
  }
}

TEST(TweenPath, CatmullRomCurvesThroughEveryPoint) {
  const std::vector<Vec2> waypoints = {{2, 2}, {4, 0}, {6, 2}};
  TweenPath curve;
  curve.Build(EPathType::CatmullRom, {0, 0}, waypoints);
  for (Vec2 p : waypoints) EXPECT_LT(DistanceToCurve(curve, p), 2e-3f) << p.x << "," << p.y;

  // A curve, not the broken line through the same points: it bulges past each corner and is longer.
  TweenPath line;
  line.Build(EPathType::Linear, {0, 0}, waypoints);
  EXPECT_GT(curve.Length(), line.Length());
  EXPECT_GT(DistanceToCurve(line, curve.Evaluate(0.25f)), 0.02f);
}

TEST(TweenPath, BezierSegmentsReadControlPointsBeforeTheirEnd) {
  // From (0,0) with controls (0,1) and (1,1) to (1,0): a symmetric arch peaking at 0.75.
  TweenPath arch;
  arch.Build(EPathType::CubicBezier, {0, 0}, std::vector<Vec2>{{0, 1}, {1, 1}, {1, 0}});
  // The arch is symmetric, so half its length is also parameter 0.5: y = 0.375 + 0.375 = 0.75.
  const Vec2 top = arch.Evaluate(0.5f);
  EXPECT_NEAR(top.x, 0.5f, 1e-3f);
  EXPECT_NEAR(top.y, 0.75f, 1e-3f);
  EXPECT_GT(DistanceToCurve(arch, {0, 1}), 0.2f) << "control points pull the curve, it does not pass them";
}

TEST(TweenPath, TravelsAtConstantSpeedAlongItsLength) {
  // 1 unit right, then 3 up: a quarter of the way along is the corner.
  TweenPath path;
  path.Build(EPathType::Linear, {0, 0}, std::vector<Vec2>{{1, 0}, {1, 3}});
  EXPECT_FLOAT_EQ(path.Length(), 4.0f);
  EXPECT_EQ(path.Evaluate(0.25f), (Vec2{1, 0}));
  // 0.625 of 4 units is 2.5: 1 to the right and 1.5 up.
  EXPECT_NEAR(path.Evaluate(0.625f).y, 1.5f, 1e-5f);

  // Speed along a curved arc stays near the mean, though its segments differ in length.
  TweenPath arc;
  arc.Build(EPathType::CatmullRom, {0, 0}, std::vector<Vec2>{{1, 2}, {3, 2.5f}, {5, 0}});
  const int steps = 200;
  const float expected = arc.Length() / steps;
  for (int i = 0; i < steps; ++i) {
    const float moved = Vec2::Distance(arc.Evaluate(float(i) / steps), arc.Evaluate(float(i + 1) / steps));
    EXPECT_NEAR(moved, expected, expected * 0.1f) << "step " << i;
  }
}

TEST(TweenPath, SpeedBasedRideLastsLengthOverSpeed) {
  TweenManager tweens;
  Vec2 ball{0, 0};
  const std::vector<Vec2> points = {{3, 0}, {3, 4}};
  bool done = false;
  Tween ride = tweens.Path([&] { return ball; }, [&](Vec2 p) { ball = p; }, points, 2.0f, EPathType::Linear)
                   .SetSpeedBased()
                   .SetEase(EEase::Linear)
                   .OnComplete([&] { done = true; });
  tweens.Update(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(ride.Duration(), 3.5f);  // 7 units at 2 per second
  EXPECT_NEAR(ball.x, 2.0f, 1e-5f);
  // 3.4 s in, 0.1 s before the end.
  tweens.Update(2.4f, 2.4f);
  EXPECT_FALSE(done);
  tweens.Update(0.1f, 0.1f);
  EXPECT_TRUE(done);
  EXPECT_EQ(ball, (Vec2{3, 4}));
}

}  // namespace
}  // namespace bw
