/*
 * Checks that a sprite's density and pivot come from the manifest.json in the sprites folder,
 * first with the shipped assets and then with a temporary folder holding one listed and one
 * unlisted picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/SpriteCache.h"

namespace bw {
namespace {

TEST(SpriteManifest, GivesEachListedSpriteItsDensityAndPivot) {
  // The shipped ball is drawn at 256 pixels a unit: a 128-pixel ball is half a unit wide.
  SpriteCache shipped(std::string(BALLWORKS_ASSETS_DIR) + "/sprites");
  auto ball = shipped.Load("Sprites/Balls/Default");
  ASSERT_NE(ball, nullptr);
  EXPECT_FLOAT_EQ(ball->PixelsPerUnit(), 256.0f);
  EXPECT_NEAR(ball->Size().x, 0.5f, 1e-4f);

  auto folder = std::filesystem::temp_directory_path() / "bw-sprite-manifest";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(std::string(BALLWORKS_ASSETS_DIR) + "/sprites/Balls/Default.png",
                             folder / "Listed.png", std::filesystem::copy_options::overwrite_existing);
  // Both files hold the same picture, so a difference between the two sprites can come only from
  // the manifest.
  std::filesystem::copy_file(folder / "Listed.png", folder / "Unlisted.png",
                             std::filesystem::copy_options::overwrite_existing);
  // Written before the cache is made, so the manifest is in place whenever the cache reads it.
  // Keys are sprite names without folder prefix or extension.
  std::ofstream(folder / "manifest.json")
      << R"({"sprites": {"Listed": {"pixelsPerUnit": 64, "pivot": [0.5, 0]}}})";
  SpriteCache cache(folder.string());
  auto listed = cache.Load("Listed");
  auto unlisted = cache.Load("Unlisted");
  ASSERT_NE(listed, nullptr);
  ASSERT_NE(unlisted, nullptr);
  EXPECT_FLOAT_EQ(listed->PixelsPerUnit(), 64.0f);
  EXPECT_EQ(listed->Pivot(), (Vec2{0.5f, 0.0f}));
  // Not being listed is no error: the sprite loads with the default density and a centred pivot.
  EXPECT_FLOAT_EQ(unlisted->PixelsPerUnit(), Sprite::kDefaultPixelsPerUnit);
  EXPECT_EQ(unlisted->Pivot(), (Vec2{0.5f, 0.5f}));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bw
