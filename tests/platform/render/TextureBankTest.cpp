/*
 * Checks that packing small pictures onto a shared atlas page changes nothing on screen, and that
 * the bank shares, separates and reuses texture space as expected. The main test draws each sprite
 * through two banks over one offscreen backend, one packing pages and one held to whole textures
 * by a wrapper, and compares the frames pixel by pixel. The others look at the regions the bank
 * returns for plain shapes, oversized pictures and released places.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/Backends.h"
#include "platform/render/DrawContext.h"
#include "platform/render/SpriteCache.h"
#include "platform/render/TextureBank.h"
#include "platform/scene/Json.h"

namespace bw {
namespace {

// Passes everything on but writing into part of a texture, so a bank on it gives every picture
// a texture of its own: the pictures as they were before atlases.
class WholeTexturesOnly : public IRenderBackend {
 public:
  // Borrows the inner backend, which must outlive it. Texture ids are the inner backend's own, so
  // ids from a bank on the wrapper can be compared with ids from a bank directly on that backend.
  explicit WholeTexturesOnly(IRenderBackend& inner) : _inner(inner) {}
  PixelSize OutputSize() const override { return _inner.OutputSize(); }
  TextureId CreateTexture(const Image& image) override { return _inner.CreateTexture(image); }
  void DestroyTexture(TextureId texture) override { _inner.DestroyTexture(texture); }
  void Clear(Color color) override { _inner.Clear(color); }
  void DrawTriangles(TextureId texture, std::span<const Vertex2D> vertices,
                     std::span<const int> indices) override {
    _inner.DrawTriangles(texture, vertices, indices);
  }
  void Present() override { _inner.Present(); }
  bool ReadPixels(Image& out) override { return _inner.ReadPixels(out); }

 private:
  IRenderBackend& _inner;
};

// Room for the sprites chosen below, at most 200 pixels a side: the upright one ends by x = 203
// and the mirrored one by x = 260 and y = 300.
constexpr int kSide = 320;

/// Shipped sprites small enough to share a page: a spread of every folder's pictures.
std::vector<std::shared_ptr<const Sprite>> ShippedSprites(SpriteCache& cache) {
  std::ifstream file(std::string(BALLWORKS_ASSETS_DIR) + "/sprites/manifest.json");
  std::stringstream text;
  text << file.rdbuf();
  Json manifest = Json::parse(text.str());
  std::vector<std::shared_ptr<const Sprite>> sprites;
  int seen = 0;
  for (auto& [name, entry] : manifest["sprites"].items()) {
    const int w = entry["size"][0].get<int>(), h = entry["size"][1].get<int>();
    // The size test comes first, so only small sprites are counted and the 1st, 5th, 9th and so on
    // are kept. One that fails to load is passed over, which is why the caller checks how many it
    // got.
    if (w > 200 || h > 200 || seen++ % 4 != 0) continue;
    if (auto sprite = cache.Load(name)) sprites.push_back(sprite);
  }
  return sprites;
}

/// The sprite drawn at its own size, then turned, stretched and mirrored, over a grey ground.
void Draw(IRenderBackend& backend, TextureBank& bank, const Sprite& sprite, Image& out) {
  DrawContext context(backend, bank, nullptr);
  backend.Clear(Color::FromBytes(90, 90, 90));
  const float w = static_cast<float>(sprite.PixelWidth()), h = static_cast<float>(sprite.PixelHeight());
  // Whole-pixel position and the picture's own size, so each texel meets exactly one pixel.
  context.DrawSprite(sprite, {3, 5, w, h}, Color::White());
  const float turn = 0.5f, c = std::cos(turn), s = std::sin(turn);
  const Vec2 middle{kSide * 0.6f, kSide * 0.6f};
  auto at = [&](float x, float y) { return Vec2{middle.x + c * x - s * y, middle.y + s * x + c * y}; };
  // These are half sizes: the turned quad is 1.4 times as wide and 1.1 times as high as the
  // picture, so its edges are sampled between texels, where a neighbour on the page could bleed
  // in.
  const float sw = w * 0.7f, sh = h * 0.55f;
  context.DrawQuad(bank.For(sprite), {at(-sw, -sh), at(sw, -sh), at(sw, sh), at(-sw, sh)},
                   Color::FromBytes(255, 200, 120));
  // Left-right mirrored.
  context.DrawQuad(bank.For(sprite),
                   {Vec2{w + 60, 200}, Vec2{60, 200}, Vec2{60, 200 + h * 0.5f}, Vec2{w + 60, 200 + h * 0.5f}},
                   Color::White());
  // A failed assertion leaves only this function; the calling test goes on.
  ASSERT_TRUE(backend.ReadPixels(out));
}

TEST(TextureBank, SpritesOnAnAtlasPageDrawTheSamePixelsAsOnTexturesOfTheirOwn) {
  std::string error;
  auto offscreen = Backends::CreateOffscreen(kSide, kSide, &error);
  ASSERT_TRUE(offscreen) << error;
  WholeTexturesOnly whole(*offscreen);
  TextureBank atlas(*offscreen);
  // The wrapper does not pass on writes into part of a texture, so this bank has to give each
  // picture a whole one.
  TextureBank loose(whole);
  SpriteCache cache(std::string(BALLWORKS_ASSETS_DIR) + "/sprites");
  auto sprites = ShippedSprites(cache);
  ASSERT_GE(sprites.size(), 10u);

  TextureId page = kNoTexture;
  Image fromPage, fromOwn;
  for (const auto& sprite : sprites) {
    SCOPED_TRACE(sprite->Name());
    TextureRegion region = atlas.For(*sprite);
    ASSERT_TRUE(region.Valid());
    // The first sprite settles which texture is the page; the rest are held to it.
    if (page == kNoTexture) page = region.texture;
    EXPECT_EQ(region.texture, page) << "every small sprite shares the page";
    // Texture coordinates run from 0 to 1 over the page, so their span times the page's side must
    // give back the sprite's size in pixels.
    EXPECT_NEAR((region.uvMax.x - region.uvMin.x) * TextureBank::kPageSide, sprite->PixelWidth(), 1e-3);
    EXPECT_NEAR((region.uvMax.y - region.uvMin.y) * TextureBank::kPageSide, sprite->PixelHeight(), 1e-3);
    TextureRegion own = loose.For(*sprite);
    EXPECT_NE(own.texture, page);
    EXPECT_EQ(own.uvMin.x, 0.0f);
    EXPECT_EQ(own.uvMax.y, 1.0f);

    Draw(*offscreen, atlas, *sprite, fromPage);
    // Uses the same offscreen target as the draw before it. Draw clears first and copies the
    // pixels out at the end, so the two frames do not mix.
    Draw(whole, loose, *sprite, fromOwn);
    int differ = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        Rgba8 a = fromPage.At(x, y), b = fromOwn.At(x, y);
        // No tolerance: a single step in one channel counts as a difference.
        if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++differ;
      }
    EXPECT_EQ(differ, 0) << "pixels that differ";
  }
  EXPECT_EQ(atlas.PageCount(), 1u);
  // Textures made for one picture are not counted as pages.
  EXPECT_EQ(loose.PageCount(), 0u);
}

TEST(TextureBank, PlainShapesShareThePageAndLargePicturesGetTexturesOfTheirOwn) {
  std::string error;
  auto offscreen = Backends::CreateOffscreen(64, 64, &error);
  ASSERT_TRUE(offscreen) << error;
  TextureBank bank(*offscreen);
  TextureRegion white = bank.White(), disc = bank.Disc();
  ASSERT_TRUE(white.Valid() && disc.Valid());
  EXPECT_EQ(white.texture, disc.texture);
  EXPECT_EQ(white.Map({0, 0}).x, white.Map({1, 1}).x) << "every point of a white quad is one white texel";

  // A plain white quad tinted comes out as its tint, in the middle and at its edges.
  DrawContext context(*offscreen, bank, nullptr);
  offscreen->Clear(Color::Black());
  // The rectangle covers pixels 8 to 55 both ways, so the points below include three of its
  // corners. A blend with whatever lies beside the white texel would show there first.
  context.FillRect({8, 8, 48, 48}, Color::FromBytes(200, 40, 90));
  Image frame;
  ASSERT_TRUE(offscreen->ReadPixels(frame));
  for (auto [x, y] : {std::pair{8, 8}, {32, 32}, {55, 55}, {8, 55}}) {
    Rgba8 p = frame.At(x, y);
    EXPECT_TRUE(p.r == 200 && p.g == 40 && p.b == 90) << x << "," << y;
  }

  // One pixel over the limit in width is enough to keep it off the page, however low it is.
  auto large = std::make_shared<const Sprite>(
      "Large", std::make_shared<Image>(TextureBank::kLargestPacked + 1, 8, Rgba8{1, 2, 3, 255}));
  TextureRegion own = bank.For(*large);
  ASSERT_TRUE(own.Valid());
  EXPECT_NE(own.texture, white.texture);
  EXPECT_EQ(own.uvMin.x, 0.0f);
  EXPECT_EQ(own.uvMax.x, 1.0f);
  EXPECT_EQ(bank.For(*large).texture, own.texture) << "made once";
}

TEST(TextureBank, APlacedPictureReleasedLeavesItsPlaceToTheNext) {
  std::string error;
  auto offscreen = Backends::CreateOffscreen(16, 16, &error);
  ASSERT_TRUE(offscreen) << error;
  TextureBank bank(*offscreen);
  Image text(120, 30, Rgba8{255, 255, 255, 128});
  TextureRegion first = bank.Place(text);
  // The same image placed again gets a second place: unlike For, Place does not look for an
  // earlier copy.
  TextureRegion second = bank.Place(text);
  ASSERT_TRUE(first.Valid() && second.Valid());
  EXPECT_EQ(first.texture, second.texture);
  EXPECT_NE(first.uvMin.x, second.uvMin.x);
  bank.Release(first);
  // At 100 × 28 it fits the freed 120 × 30 place, and must start at the same corner instead of
  // taking new space.
  TextureRegion third = bank.Place(Image(100, 28, Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(third.texture, first.texture);
  EXPECT_EQ(third.uvMin.x, first.uvMin.x);
  EXPECT_EQ(third.uvMin.y, first.uvMin.y);

  // Texts too large for a page come and go as textures of their own.
  Image wide(TextureBank::kLargestPacked * 2, 40, Rgba8{255, 255, 255, 255});
  TextureRegion own = bank.Place(wide);
  ASSERT_TRUE(own.Valid());
  EXPECT_NE(own.texture, first.texture);
  // Releasing a region with its own texture must leave the bank able to place the same picture
  // again, without adding a page.
  bank.Release(own);
  EXPECT_TRUE(bank.Place(wide).Valid());
  EXPECT_EQ(bank.PageCount(), 1u);
}

}  // namespace
}  // namespace bw
