#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/backend/ImageFile.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteCache.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

fs::path ScratchFolder() {
  fs::path folder =
      fs::temp_directory_path() /
      ("bw-sprites-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

TEST(SpriteCache, ResourcePathsNameFilesInTheSpritesFolder) {
  SpriteCache cache("/game/sprites");
  struct Case {
    const char* path;
    const char* file;
  } cases[] = {
      {"Sprites/Balls/Default", "/game/sprites/Balls/Default.png"},
      {"Balls/Default", "/game/sprites/Balls/Default.png"},
      {"Sprites/Balls/Default.png", "/game/sprites/Balls/Default.png"},
      {"Sprites/Sprites/x", "/game/sprites/Sprites/x.png"},
      {"Pieces/Rect 2", "/game/sprites/Pieces/Rect 2.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(cache.FileFor(c.path), c.file) << c.path;
}

TEST(SpriteCache, MalformedPathsAreRefusedAndLogged) {
  SpriteCache cache(BALLWORKS_ASSETS_DIR "/sprites");
  for (const char* path : {"", "Sprites/", "../secret", "Balls/../../x", "/etc/passwd", "Balls//Default",
                           "Balls\\Default", "C:/x", "Balls/./Default"}) {
    CapturedLog log;
    std::string error;
    EXPECT_EQ(cache.Load(path, &error), nullptr) << path;
    EXPECT_NE(error.find(std::string("\"") + path + "\""), std::string::npos) << error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite")) << path;
  }
}

TEST(SpriteCache, LoadsPicturesOnceWithTheDefaultDensityAndCentredPivot) {
  SpriteCache cache(BALLWORKS_ASSETS_DIR "/sprites");
  auto sprite = cache.Load("Sprites/test/Quadrants");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(cache.Load("test/Quadrants"), sprite);
  EXPECT_EQ(sprite->PixelWidth(), 64);
  EXPECT_FLOAT_EQ(sprite->Size().x, 0.64f);
  Rect local = sprite->LocalRect();
  EXPECT_FLOAT_EQ(local.x, -0.32f);
  EXPECT_FLOAT_EQ(local.YMax(), 0.32f);
  EXPECT_EQ(sprite->Pixels().At(0, 0), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(sprite->Pixels().At(63, 63), (Rgba8{255, 255, 255, 255}));
}

TEST(SpriteCache, AMissingPictureIsQuietAndAnUnreadableOneIsLogged) {
  fs::path folder = ScratchFolder();
  std::ofstream(folder / "Broken.png") << "not a picture";
  SpriteCache cache(folder.string());
  CapturedLog log;

  std::string error;
  EXPECT_EQ(cache.Load("Sprites/Balls/Nobody", &error), nullptr);
  EXPECT_NE(error.find("Nobody.png"), std::string::npos) << error;
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_EQ(cache.Load("Sprites/Broken", &error), nullptr);
  EXPECT_NE(error.find("Broken.png"), std::string::npos) << error;
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.png"));
  // Remembered: asking again neither reads the disk nor logs a second time.
  log.Clear();
  EXPECT_EQ(cache.Load("Sprites/Broken"), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(ImageFile, WritesAndReadsBackEveryPixel) {
  fs::path folder = ScratchFolder();
  Image image(3, 2);
  image.Set(0, 0, {255, 0, 0, 255});
  image.Set(2, 0, {1, 2, 3, 4});
  image.Set(1, 1, {10, 200, 30, 128});
  std::string path = (folder / "picture.png").string();
  std::string error;
  ASSERT_TRUE(SaveImageFile(image, path, &error)) << error;

  auto read = LoadImageFile(path, &error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->Width(), 3);
  ASSERT_EQ(read->Height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(read->At(x, y), image.At(x, y)) << x << ", " << y;
}

TEST(ImageFile, FailuresSayWhichFileAndLeaveNothingBehind) {
  fs::path folder = ScratchFolder();
  std::string error;
  std::string missingFolder = (folder / "no-such-folder" / "x.png").string();
  EXPECT_FALSE(SaveImageFile(Image(2, 2), missingFolder, &error));
  EXPECT_NE(error.find(missingFolder), std::string::npos) << error;
  EXPECT_FALSE(SaveImageFile(Image(), (folder / "empty.png").string(), &error));
  EXPECT_TRUE(fs::is_empty(folder));

  EXPECT_FALSE(LoadImageFile((folder / "absent.png").string(), &error));
  EXPECT_NE(error.find("absent.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace bw
