/*
 * Checks that AtlasPacker hands out rectangles inside a square page without overlap, refuses what
 * does not fit, and reuses freed places. The tests keep their own list of the rectangles in use
 * and compare it pair by pair, so they depend on no particular layout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/AtlasPacker.h"

namespace bw {
namespace {

// The comparisons are strict, so places that share an edge do not overlap: x = 0 with width 40 and
// x = 40 are apart.
bool Overlap(const AtlasRect& a, const AtlasRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

::testing::AssertionResult AllApartAndInside(const std::vector<AtlasRect>& rects, int side) {
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const AtlasRect& r = rects[i];
    if (r.x < 0 || r.y < 0 || r.x + r.width > side || r.y + r.height > side)
      return ::testing::AssertionFailure() << "place " << i << " leaves the page";
    for (std::size_t j = 0; j < i; ++j)
      if (Overlap(r, rects[j]))
        return ::testing::AssertionFailure() << "places " << j << " and " << i << " overlap";
  }
  return ::testing::AssertionSuccess();
}

TEST(AtlasPacker, HandsOutPlacesThatNeverOverlapUntilThePageIsFull) {
  AtlasPacker packer(256);
  std::vector<AtlasRect> rects;
  // Pictures of mixed sizes, as sprites and texts come: rows of several heights.
  const int sizes[][2] = {{60, 40}, {30, 30}, {100, 20}, {12, 64}, {64, 64}, {40, 18}, {256, 10}, {7, 33}};
  // Forty rounds cannot all fit: the eight sizes cover 13675 pixels, five times that is 68375, and
  // the page has 65536. The loop therefore ends at a refusal.
  for (int round = 0; round < 40; ++round) {
    const int* size = sizes[round % 8];
    auto place = packer.Allocate(size[0], size[1]);
    if (!place) break;
    EXPECT_EQ(place->width, size[0]);
    EXPECT_EQ(place->height, size[1]);
    rects.push_back(*place);
  }
  EXPECT_GT(rects.size(), 12u) << "a 256-pixel page holds more than a dozen of these";
  EXPECT_LT(rects.size(), 40u) << "the page fills up";
  EXPECT_TRUE(AllApartAndInside(rects, 256));
  EXPECT_EQ(packer.Used(), static_cast<int>(rects.size()));
  EXPECT_FALSE(packer.Allocate(200, 200)) << "no room for a large one";
  EXPECT_FALSE(packer.Allocate(257, 1)) << "wider than the page";
  EXPECT_FALSE(packer.Allocate(0, 5));
}

TEST(AtlasPacker, GivesAFreedPlaceToTheNextPictureOfAboutItsSize) {
  AtlasPacker packer(128);
  std::vector<AtlasRect> rects;
  while (auto place = packer.Allocate(40, 20)) rects.push_back(*place);
  ASSERT_EQ(rects.size(), 18u) << "three a row, six rows";
  packer.Free(rects[4]);
  EXPECT_EQ(packer.Used(), 17);
  auto again = packer.Allocate(30, 18);
  ASSERT_TRUE(again) << "a full page reuses what was freed";
  EXPECT_EQ(again->x, rects[4].x);
  EXPECT_EQ(again->y, rects[4].y);
  // The 30-wide picture leaves 10 of the freed 40 pixels. The page's spare edges are only 8 pixels
  // wide (128 - 120), so this request can fit nowhere else.
  auto rest = packer.Allocate(10, 20);
  ASSERT_TRUE(rest) << "and what is left beside the reused part";
  // The new place replaces the freed one in the list; keeping both would report a false overlap.
  rects[4] = *again;
  rects.push_back(*rest);
  EXPECT_TRUE(AllApartAndInside(rects, 128));
  EXPECT_FALSE(packer.Allocate(40, 20));
  // A freed place far taller than the picture is not wasted on it.
  AtlasPacker tall(64);
  auto big = tall.Allocate(64, 64);
  ASSERT_TRUE(big);
  tall.Free(*big);
  // Although nothing is in use, an 8-high picture may not take the 64-high place, while a 40-high
  // one may.
  EXPECT_FALSE(tall.Allocate(64, 8));
  EXPECT_TRUE(tall.Allocate(64, 40));
}

}  // namespace
}  // namespace bw
