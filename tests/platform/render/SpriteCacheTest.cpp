/*
 * Checks how sprite names become picture files, when those files are read, and how pictures are
 * written and decoded. The cache tests follow a name through FileFor and Load to a shared sprite,
 * whose pixels may still be on disk until Pixels is called. The file tests use SaveImageFile and
 * LoadImageFile directly. Failures are observed two ways, through the error string and through the
 * captured log, because a missing picture must fill the first and leave the second empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/backend/ImageFile.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteCache.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Gives the running test an empty folder named after it, clearing what an earlier run left. It
// works only inside a test, where current_test_info is not null. The suite is not part of the
// name, so tests that use it need distinct names.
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
  // Only the path is put together here; no such folder is needed. One leading "Sprites/" is
  // dropped, so "Sprites/Sprites/x" keeps its second one, and ".png" is added only where it is not
  // already there.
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
    // A new capture for each path, so a line logged for an earlier one cannot satisfy the check.
    CapturedLog log;
    std::string error;
    EXPECT_EQ(cache.Load(path, &error), nullptr) << path;
    // The message must quote the path just as the caller gave it, even when that is the empty
    // string.
    EXPECT_NE(error.find(std::string("\"") + path + "\""), std::string::npos) << error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "sprite")) << path;
  }
}

TEST(SpriteCache, LoadsPicturesOnceWithTheDefaultDensityAndCentredPivot) {
  SpriteCache cache(BALLWORKS_ASSETS_DIR "/sprites");
  auto sprite = cache.Load("Sprites/test/Quadrants");
  ASSERT_NE(sprite, nullptr);
  // The short name reaches the same sprite object, not an equal copy: both spellings share one
  // cache entry.
  EXPECT_EQ(cache.Load("test/Quadrants"), sprite);
  EXPECT_EQ(sprite->PixelWidth(), 64);
  // 64 pixels at the default 100 a unit make 0.64 units, and the centred pivot spreads them from
  // -0.32 to 0.32.
  EXPECT_FLOAT_EQ(sprite->Size().x, 0.64f);
  Rect local = sprite->LocalRect();
  EXPECT_FLOAT_EQ(local.x, -0.32f);
  EXPECT_FLOAT_EQ(local.YMax(), 0.32f);
  EXPECT_EQ(sprite->Pixels().At(0, 0), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(sprite->Pixels().At(63, 63), (Rgba8{255, 255, 255, 255}));
}

TEST(SpriteCache, AMissingPictureIsQuietAndAnUnreadableOneIsLogged) {
  fs::path folder = ScratchFolder();
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // cache looks for it.
  std::ofstream(folder / "Broken.png") << "not a picture";
  SpriteCache cache(folder.string());
  CapturedLog log;

  std::string error;
  EXPECT_EQ(cache.Load("Sprites/Balls/Nobody", &error), nullptr);
  EXPECT_NE(error.find("Nobody.png"), std::string::npos) << error;
  // Nothing is logged for a picture that does not exist; the caller learns of it from null and the
  // error text alone.
  EXPECT_TRUE(log.Lines().empty());

  EXPECT_EQ(cache.Load("Sprites/Broken", &error), nullptr);
  EXPECT_NE(error.find("Broken.png"), std::string::npos) << error;
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.png"));
  // Remembered: asking again neither reads the disk nor logs a second time.
  log.Clear();
  EXPECT_EQ(cache.Load("Sprites/Broken"), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

// A game that never draws (a headless run) reads only the pictures' headers: the size is there
// at once, the pixels are read at the first draw, and a file broken past its header costs a
// logged error and a white pixel, never the sprite's size.
TEST(SpriteCache, PixelsAreReadOnlyWhenFirstAskedFor) {
  fs::path folder = ScratchFolder();
  Image picture(6, 4, {0, 0, 255, 255});
  std::string path = (folder / "Blue.png").string();
  ASSERT_TRUE(SaveImageFile(picture, path));
  SpriteCache cache(folder.string());
  auto sprite = cache.Load("Sprites/Blue");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->PixelWidth(), 6);
  EXPECT_EQ(sprite->PixelHeight(), 4);

  // Cut the file after its header: had the load decoded it, the sprite would hold blue pixels.
  fs::resize_file(path, 40);
  CapturedLog log;
  EXPECT_EQ(sprite->Pixels().Width(), 1) << "the unreadable body leaves a white pixel";
  EXPECT_EQ(sprite->Pixels().At(0, 0), (Rgba8{255, 255, 255, 255}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Blue.png"));
  // Still 6 pixels at 100 a unit, although the picture that stands in for the body is one pixel
  // wide.
  EXPECT_FLOAT_EQ(sprite->Size().x, 0.06f) << "the size stays the header's";

  // The byte strings are built with explicit lengths because they may hold zero bytes, at which a
  // plain literal would end. Unlike the cut file above, these must already fail at Load.
  struct Case {
    const char* name;
    std::string bytes;
  } broken[] = {{"Short", std::string("\x89PNG\r\n\x1a\n", 8)},
                {"Zero", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\0\0\0\0\x01", 24)}};
  for (const Case& c : broken) {
    std::ofstream(folder / (std::string(c.name) + ".png"), std::ios::binary) << c.bytes;
    std::string error;
    EXPECT_EQ(cache.Load(c.name, &error), nullptr) << c.name;
    EXPECT_NE(error.find(std::string(c.name) + ".png"), std::string::npos) << error;
  }
}

TEST(ImageFile, WritesAndReadsBackEveryPixel) {
  fs::path folder = ScratchFolder();
  Image image(3, 2);
  image.Set(0, 0, {255, 0, 0, 255});
  // A nearly transparent pixel with small colour values: it would not come back exactly if colours
  // were multiplied by alpha on the way.
  image.Set(2, 0, {1, 2, 3, 4});
  image.Set(1, 1, {10, 200, 30, 128});
  std::string path = (folder / "picture.png").string();
  std::string error;
  ASSERT_TRUE(SaveImageFile(image, path, &error)) << error;

  auto read = LoadImageFile(path, &error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->Width(), 3);
  ASSERT_EQ(read->Height(), 2);
  // Covers the three pixels never set above too, which must come back as the image's own default.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(read->At(x, y), image.At(x, y)) << x << ", " << y;
}

// Pictures without their own alpha channel (written by other tools) come out as the same RGBA
// pixels as the ones with it.
TEST(ImageFile, ReadsPicturesOfEveryColourTypeAsRgba) {
  // Each picture is 2 × 1 pixels, given as its bytes and the two pixels expected. Grey values must
  // be spread over all three colour channels, and alpha must be 255 where the file has none; only
  // the last case carries an alpha of its own, 128 on the left. The explicit lengths keep the zero
  // bytes in the strings.
  struct Case {
    const char* name;
    std::string bytes;
    Rgba8 left;
    Rgba8 right;
  } cases[] = {
      {"RGB",
       std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
                   "\x00\x01\x08\x02\x00\x00\x00\x7b\x40\xe8\xdd\x00\x00\x00\x0f\x49\x44\x41\x54\x78\x9c"
                   "\x63\xe4\x12\x91\xdb\x17\x20\x02\x00\x04\x14\x01\x60\xba\xeb\xc2\x59\x00\x00\x00\x00"
                   "\x49\x45\x4e\x44\xae\x42\x60\x82",
                   72),
       {10, 20, 30, 255},
       {200, 100, 50, 255}},
      {"grey",
       std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
                   "\x00\x01\x08\x00\x00\x00\x00\xd1\x49\x20\x56\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c"
                   "\x63\x10\xfc\x00\x00\x01\x15\x01\x02\x1c\x90\x6f\xe7\x00\x00\x00\x00\x49\x45\x4e\x44"
                   "\xae\x42\x60\x82",
                   68),
       {17, 17, 17, 255},
       {240, 240, 240, 255}},
      {"palette",
       std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
                   "\x00\x01\x01\x03\x00\x00\x00\xce\xec\xed\xc9\x00\x00\x00\x06\x50\x4c\x54\x45\x0a\x14"
                   "\x1e\xc8\x64\x32\x77\xa0\xb3\x9c\x00\x00\x00\x0a\x49\x44\x41\x54\x78\x9c\x63\x70\x00"
                   "\x00\x00\x42\x00\x41\x29\x37\xf4\xef\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
                   85),
       {10, 20, 30, 255},
       {200, 100, 50, 255}},
      {"grey with alpha",
       std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
                   "\x00\x01\x08\x04\x00\x00\x00\x5e\x2b\xb7\x01\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c"
                   "\x63\x10\x6c\xf8\xf0\x1f\x00\x04\xa8\x02\x81\xd5\xea\xe2\x3c\x00\x00\x00\x00\x49\x45"
                   "\x4e\x44\xae\x42\x60\x82",
                   70),
       {17, 17, 17, 128},
       {240, 240, 240, 255}},
  };
  fs::path folder = ScratchFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (folder / (std::string(c.name) + ".png")).string();
    // Binary mode keeps line-feed bytes from being translated on platforms that do so, which would
    // spoil the picture.
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::string error;
    auto read = LoadImageFile(path, &error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->Width(), 2);
    ASSERT_EQ(read->Height(), 1);
    EXPECT_EQ(read->At(0, 0), c.left);
    EXPECT_EQ(read->At(1, 0), c.right);
  }
}

TEST(ImageFile, FailuresSayWhichFileAndLeaveNothingBehind) {
  fs::path folder = ScratchFolder();
  std::string error;
  std::string missingFolder = (folder / "no-such-folder" / "x.png").string();
  EXPECT_FALSE(SaveImageFile(Image(2, 2), missingFolder, &error));
  EXPECT_NE(error.find(missingFolder), std::string::npos) << error;
  // An image without pixels has nothing to write. The check after it covers both failed saves:
  // neither may leave a file or a folder behind.
  EXPECT_FALSE(SaveImageFile(Image(), (folder / "empty.png").string(), &error));
  EXPECT_TRUE(fs::is_empty(folder));

  EXPECT_FALSE(LoadImageFile((folder / "absent.png").string(), &error));
  EXPECT_NE(error.find("absent.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace bw
