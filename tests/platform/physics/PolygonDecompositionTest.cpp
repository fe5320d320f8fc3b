/*
 * Checks SplitIntoConvex with outlines it must cut, outlines it must refuse and points it must
 * drop. Pieces are judged by their properties rather than by exact points, so a different but
 * equally good cut still passes. The calls share a limit of 8 points a piece and the weld distance
 * kWeld.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/PolygonDecomposition.h"

namespace bw::detail {
namespace {

constexpr float kWeld = 0.0025f;

// Each turn, wrapping past the last point, must go left, so a clockwise piece fails too. The small
// negative limit tolerates points in line.
bool Convex(const std::vector<Vec2>& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if (Vec2::Cross(b - a, c - b) < -1e-6f) return false;
  }
  return true;
}

TEST(PolygonDecomposition, PiecesAreConvexSmallAndCoverTheOutlineExactly) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    std::size_t maxPieces;
  } cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
      {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 2},
      {"comb",
       {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
       4},
      {"decagon", {}, 2},
  };
  for (int i = 0; i < 10; ++i) {
    float a = 2 * 3.14159265f * static_cast<float>(i) / 10;
    // Index 4 is the decagon's row above, so the two must move together. Its ten points exceed the
    // limit of 8, which rules out a single piece.
    cases[4].outline.push_back({std::cos(a), std::sin(a)});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConvexSplit split = SplitIntoConvex(c.outline, 8, kWeld);
    ASSERT_TRUE(split.Ok()) << split.error;
    EXPECT_LE(split.pieces.size(), c.maxPieces);
    float area = 0;
    for (const auto& piece : split.pieces) {
      EXPECT_GE(piece.size(), 3u);
      EXPECT_LE(piece.size(), 8u);
      EXPECT_TRUE(Convex(piece));
      EXPECT_GT(SignedArea2(piece), 0) << "counter-clockwise";
      area += SignedArea2(piece);
    }
    // A gap lowers the sum and an overlap raises it. The outline needs fabs because the clockwise
    // square has a negative area.
    EXPECT_NEAR(area, std::fabs(SignedArea2(c.outline)), 1e-4f);
  }
}

// In the second case 0.0001 is below kWeld, so four points merge into two. The bow tie's halves
// cancel to zero signed area, yet the crossing must be the reason given. In the case after it, the
// point (2, 0) only touches the bottom edge, and that counts as crossing.
TEST(PolygonDecomposition, BadOutlinesAreRefusedWithAReason) {
  struct Case {
    std::vector<Vec2> outline;
    const char* reason;
  } cases[] = {
      {{{0, 0}, {1, 1}}, "at least 3 distinct points"},
      {{{0, 0}, {1, 0}, {1, 0.0001f}, {0.0001f, 0}}, "at least 3 distinct points"},
      {{{0, 0}, {1, 0}, {2, 0}}, "no area"},
      {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, "crosses"},
      {{{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, "crosses"},
      {{{0, 0}, {1, 0}, {1, NAN}}, "finite"},
  };
  for (const Case& c : cases) {
    ConvexSplit split = SplitIntoConvex(c.outline, 8, kWeld);
    EXPECT_FALSE(split.Ok());
    EXPECT_TRUE(split.pieces.empty());
    EXPECT_NE(split.error.find(c.reason), std::string::npos) << split.error;
  }
}

// Seven points become four: (0.5, 0) lies on the bottom edge, (1, 0) comes twice, and the last
// point repeats the first across the wrap.
TEST(PolygonDecomposition, RepeatedAndInLinePointsAreDropped) {
  ConvexSplit split =
      SplitIntoConvex({{{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}}, 8, kWeld);
  ASSERT_TRUE(split.Ok()) << split.error;
  ASSERT_EQ(split.pieces.size(), 1u);
  EXPECT_EQ(split.pieces[0].size(), 4u);
}

}  // namespace
}  // namespace bw::detail
