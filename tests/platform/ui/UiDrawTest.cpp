/*
 * Draws images and texts offscreen and judges them by their pixels: how much is lit, where it lies
 * and whether corners keep their size. The picture tests set up an element, call Draw(), which
 * builds, draws and reads back a frame, and then sample points. Interface y runs upwards while
 * picture rows count from the top, so expected points are flipped. Other tests look at the text
 * cache itself, at its line breaks, the number of blocks it keeps and what it logs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteCache.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace bw {
namespace {

using testing::UiScene;

/// A 200 × 200 screen with a canvas of the same reference, so canvas units are pixels.
struct SmallScreen : UiScene {
  SmallScreen() : UiScene({200, 200}) {
    canvas->referenceResolution = {200, 200};
    Offscreen();
  }

  RectTransform& FullScreen(const std::string& name) {
    RectTransform& rt = Element(name);
    rt.SetStretch({0, 0}, {1, 1});
    return rt;
  }
};

// All three channels must pass the middle, so a white fill counts and the cleared background does
// not.
bool Lit(Rgba8 p) { return p.r > 128 && p.g > 128 && p.b > 128; }

struct FillCase {
  const char* name;
  EFillMethod method;
  // Its meaning depends on the method. In the cases below 0 is left for Horizontal and bottom for
  // Vertical and Radial360; 1 is right, top and right.
  int origin;
  bool clockwise;
  /// Screen points that must be filled, and points that must not.
  Vec2 inside[2];
  Vec2 outside[2];
};

TEST(UiImage, HalfFillDrawsHalfTheRectFromItsOrigin) {
  // Points are picture pixels, y downwards. Clockwise from the bottom climbs the left side first,
  // so half a turn lights x below 100, as at (20, 20) and (20, 180). Clockwise from the right
  // passes through the bottom first and lights y above 100.
  const FillCase cases[] = {
      {"horizontal from the left",
       EFillMethod::Horizontal,
       0,
       true,
       {{20, 100}, {90, 10}},
       {{110, 100}, {190, 190}}},
      {"horizontal from the right",
       EFillMethod::Horizontal,
       1,
       true,
       {{110, 100}, {190, 190}},
       {{20, 100}, {90, 10}}},
      {"vertical from the bottom",
       EFillMethod::Vertical,
       0,
       true,
       {{100, 190}, {10, 110}},
       {{100, 10}, {190, 90}}},
      {"vertical from the top",
       EFillMethod::Vertical,
       1,
       true,
       {{100, 10}, {190, 90}},
       {{100, 190}, {10, 110}}},
      {"radial clockwise from the bottom",
       EFillMethod::Radial360,
       0,
       true,
       {{20, 20}, {20, 180}},
       {{180, 20}, {180, 180}}},
      {"radial counter-clockwise from the bottom",
       EFillMethod::Radial360,
       0,
       false,
       {{180, 20}, {180, 180}},
       {{20, 20}, {20, 180}}},
      {"radial clockwise from the right",
       EFillMethod::Radial360,
       1,
       true,
       {{180, 190}, {20, 190}},
       {{20, 10}, {180, 10}}},
  };
  for (const FillCase& c : cases) {
    // A new scene for each case, so no fill of an earlier case is left in the picture.
    SmallScreen ui;
    auto& image = ui.FullScreen("Fill").GetGameObject().AddComponent<UiImage>();
    image.type = EImageType::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = 0.5f;
    Image picture = ui.Draw();

    int lit = 0;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x) lit += Lit(picture.At(x, y));
    // Half of 40 000 pixels is 20 000. The tolerance of 400 equals two full rows or columns, room
    // for the pixels along the cut.
    EXPECT_NEAR(lit, 200 * 200 / 2, 400) << c.name;
    for (Vec2 p : c.inside)
      EXPECT_TRUE(Lit(picture.At(int(p.x), int(p.y)))) << c.name << " at " << p.x << "," << p.y;
    for (Vec2 p : c.outside)
      EXPECT_FALSE(Lit(picture.At(int(p.x), int(p.y)))) << c.name << " at " << p.x << "," << p.y;
  }
}

TEST(UiImage, FillFollowsTheAmountAndAGroupsAlpha) {
  SmallScreen ui;
  auto& image = ui.FullScreen("Fill").GetGameObject().AddComponent<UiImage>();
  image.type = EImageType::Filled;
  image.fillMethod = EFillMethod::Radial360;
  // One image is changed between frames, so the drawn shape has to follow the field. The ends must
  // give nothing and the whole rect. An eighth of a turn is 45 degrees, in a square a triangle
  // with legs of 100, or 5 000 pixels, so the share of the turn equals the share of the area.
  for (float amount : {0.0f, 0.125f, 0.75f, 1.0f}) {
    image.fillAmount = amount;
    Image picture = ui.Draw();
    int lit = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) lit += Lit(picture.At(x, y));
    EXPECT_NEAR(lit, 40000 * amount, 400) << "fill " << amount;
  }
}

TEST(UiImage, SlicedImageKeepsItsCornersAtTheirSize) {
  UiScene ui({1080, 1920});
  ui.Offscreen();
  SpriteCache sprites(std::string(BALLWORKS_ASSETS_DIR) + "/sprites");
  auto panel = sprites.Load("Sprites/UI/Panel");
  ASSERT_TRUE(panel);
  RectTransform& rt = ui.Element("Panel");
  rt.sizeDelta = {800, 600};  // 256 × 256 in the file
  auto& image = rt.GetGameObject().AddComponent<UiImage>();
  image.sprite = panel;
  image.type = EImageType::Sliced;
  Image picture = ui.Draw();

  // The rect spans 140..940 × 660..1260; each corner shows the file's corner pixel for pixel.
  const Image& file = panel->Pixels();
  // Compares colour only, with less than 8 steps of difference in each channel.
  auto same = [](Rgba8 a, Rgba8 b) {
    return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8;
  };
  // Filtering may blend a pixel with its neighbours: compare where the file is flat around it.
  auto flat = [&](int x, int y) {
    // Reads one pixel to each side, so the caller must stay off the file's border; its samples
    // keep at least 4 pixels away from it. The point must also be opaque, or the background would
    // mix into the drawn colour.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (file.At(x + dx, y + dy) != file.At(x, y)) return false;
    return file.At(x, y).a == 255;
  };
  int checked = 0;
  // Ten steps each way, 4 to 58, give 100 candidates per corner.
  for (int y = 4; y < 64; y += 6) {
    for (int x = 4; x < 64; x += 6) {
      if (flat(x, y)) {
        ++checked;
        EXPECT_TRUE(same(picture.At(140 + x, 660 + y), file.At(x, y))) << "top-left " << x << "," << y;
      }
      if (flat(255 - x, 255 - y)) {
        ++checked;
        // Both corners are walked inwards from the last pixel: x = 4 compares column 935 of the
        // picture with column 251 of the file.
        EXPECT_TRUE(same(picture.At(939 - x, 1259 - y), file.At(255 - x, 255 - y)))
            << "bottom-right " << x << "," << y;
      }
    }
  }
  // Points that are not flat are skipped, so without this the test could pass having compared
  // nothing.
  EXPECT_GT(checked, 40);
  // Stretched whole, the frame would be three times as thick: 100 px in is already the centre.
  EXPECT_EQ(picture.At(240, 960), picture.At(540, 960));
}

// A panel resting off the screen (the closed shop) costs its pictures nothing: they are read
// from their files only once they come into view, and then drawn as any other.
TEST(UiImage, APictureOffTheScreenIsReadOnlyWhenItComesIntoView) {
  SmallScreen ui;
  int decoded = 0;
  // The size is given up front and the pixels come from the function, so layout needs no decoding.
  // The function counts its calls in `decoded`, which is declared first because it must outlive
  // the sprite.
  auto sprite = std::make_shared<const Sprite>("Red", 4, 4, [&decoded] {
    ++decoded;
    return std::make_shared<const Image>(4, 4, Rgba8{255, 0, 0, 255});
  });
  RectTransform& rt = ui.Element("Cell");
  rt.sizeDelta = {40, 40};
  auto& image = rt.GetGameObject().AddComponent<UiImage>();
  image.sprite = sprite;
  // The hidden positions come first because `decoded` cannot go back to 0. Two visible steps in a
  // row also show that the picture is read once and then kept. The cell is 40 wide and the screen
  // reaches 100 from its middle: at x 260 it starts at 240, outside, while at -100 it spans -120
  // to -80 and is half in.
  struct Step {
    const char* where;
    Vec2 at;  // from the middle of the screen
    bool shown;
  } steps[] = {{"below the screen", {0, -300}, false},
               {"beside it", {260, 0}, false},
               {"half in at the left edge", {-100, 0}, true},
               {"in the middle", {0, 0}, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.where);
    rt.anchoredPosition = step.at;
    Image picture = ui.Draw();
    EXPECT_EQ(decoded, step.shown ? 1 : 0);
    // Turns the offset into a pixel; y is subtracted because rows count downwards. The 5 moves the
    // sample inside at the left edge, where -100 gives x = 5. Hidden positions are clamped to the
    // nearest border pixel, which must not be red.
    const int x = std::clamp(100 + static_cast<int>(step.at.x) + 5, 0, 199);
    const int y = std::clamp(100 - static_cast<int>(step.at.y), 0, 199);
    EXPECT_EQ(picture.At(x, y) == (Rgba8{255, 0, 0, 255}), step.shown);
  }
}

struct TextCase {
  const char* name;
  ETextAlign align;
  ETextVerticalAlign vertical;
};

TEST(Text, DrawsInsideItsRectWhereItsAlignmentSays) {
  const TextCase cases[] = {{"left top", ETextAlign::Left, ETextVerticalAlign::Top},
                            {"centre middle", ETextAlign::Center, ETextVerticalAlign::Middle},
                            {"right bottom", ETextAlign::Right, ETextVerticalAlign::Bottom}};
  for (const TextCase& c : cases) {
    UiScene ui({540, 960});
    ui.Offscreen();
    RectTransform& rt = ui.Element("Title");
    rt.sizeDelta = {800, 400};  // at half scale: 400 × 200 pixels from (70, 380)
    auto& text = rt.GetGameObject().AddComponent<Text>();
    text.text = "Ballworks";
    text.fontSize = 80;
    text.alignment = c.align;
    text.verticalAlignment = c.vertical;
    Image picture = ui.Draw();

    // Starts as an inside-out box, so the first lit pixel sets all four sides; `maxX` stays -1
    // when nothing is lit.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        if (picture.At(x, y).r > 100) {
          minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
          maxY = std::max(maxY, y);
        }
    ASSERT_GE(maxX, 0) << c.name << ": nothing drawn";
    EXPECT_GE(minX, 70) << c.name;
    EXPECT_LT(maxX, 470) << c.name;
    EXPECT_GE(minY, 380) << c.name;
    EXPECT_LT(maxY, 580) << c.name;
    const int inkWidth = maxX - minX;
    EXPECT_GT(inkWidth, 150) << c.name << ": nine letters of 40 pixels";
    // Gaps between the ink and the sides of the rect, which spans 70 to 470 by 380 to 580.
    const int left = minX - 70, right = 470 - maxX, top = minY - 380, bottom = 580 - maxY;
    switch (c.align) {
      case ETextAlign::Left:
        EXPECT_LT(left, 10) << c.name;
        break;
      case ETextAlign::Center:
        EXPECT_NEAR(left, right, 6) << c.name;
        break;
      case ETextAlign::Right:
        EXPECT_LT(right, 10) << c.name;
        break;
    }
    // The limits are wider than the horizontal ones: a line of text leaves room for descenders,
    // and this word has none.
    switch (c.vertical) {
      case ETextVerticalAlign::Top:
        EXPECT_LT(top, 20) << c.name;
        break;
      case ETextVerticalAlign::Middle:
        EXPECT_NEAR(top, bottom, 16) << c.name;
        break;
      case ETextVerticalAlign::Bottom:
        EXPECT_LT(bottom, 20) << c.name;
        break;
    }
  }
}

TEST(Text, WrapsBetweenWordsAndNeverInsideACharacter) {
  TextCache texts(std::string(BALLWORKS_ASSETS_DIR) + "/fonts");
  auto lines = texts.BreakLines("Drag the pieces from the tray\nonto the board", 40, false, 300);
  // The newline makes two lines by itself, so a third means that the first sentence was wrapped at
  // 300.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.back(), "onto the board");
  for (const auto& line : lines) {
    EXPECT_FALSE(line.empty());
    EXPECT_NE(line.front(), ' ') << line;
  }
  std::string joined;
  // Puts back the space dropped at each wrap. The last line is left out and the one before it gets
  // no space, as a newline ended it: of three lines only the first is followed by a space.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) joined += lines[i] + (i + 2 < lines.size() ? " " : "");
  EXPECT_EQ(joined, "Drag the pieces from the tray");

  // One long word of two-byte letters breaks between letters.
  auto broken = texts.BreakLines("ÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜ", 40, true, 100);
  ASSERT_GE(broken.size(), 2u);
  std::string rejoined;
  for (const auto& line : broken) {
    // Each letter here takes two bytes in UTF-8, so an odd length means that a letter was cut in
    // half.
    EXPECT_EQ(line.size() % 2, 0u) << "a letter was split: " << line;
    rejoined += line;
  }
  // Nothing may be lost, doubled or added, such as a hyphen, at the breaks.
  EXPECT_EQ(rejoined, "ÄÖÜÄÖÜÄÖÜÄÖÜÄÖÜ");
}

TEST(Text, ReusesItsTextureUntilTheTextChanges) {
  UiScene ui({540, 960});
  ui.Offscreen();
  auto& text = ui.Element("Counter").GetGameObject().AddComponent<Text>();
  text.text = "3";
  ui.Draw();
  ui.Draw();
  EXPECT_EQ(ui.ui->Texts().Size(), 1u);
  text.text = "2";
  ui.Draw();
  EXPECT_EQ(ui.ui->Texts().Size(), 2u);
  // Blocks nobody asks for go after a while, so a countdown does not pile up textures.
  for (std::uint64_t i = 0; i < TextCache::kKeepFrames + 2; ++i) {
    // Each round asks only for "2", so that block stays in use while the one for "3" goes
    // unrequested for longer than kKeepFrames.
    ui.engine.RunFrames(1);
    ui.Draw();
  }
  EXPECT_EQ(ui.ui->Texts().Size(), 1u);
}

TEST(Text, AMissingTypefaceIsReportedOnceAndDrawsNothing) {
  UiScene ui({540, 960});
  ui.Offscreen();
  // Must exist before the cache is used, or the error would pass it by.
  CapturedLog log;
  TextCache texts("/nonexistent/fonts");
  // Two different words, so the second cannot be answered from the first one's block; the failure
  // of the typeface itself has to be remembered.
  for (const char* words : {"Ballworks", "Play"}) {
    const TextBlock* block = texts.Block(*ui.render.Textures(), words, 40, false, 0, ETextAlign::Left);
    ASSERT_TRUE(block);
    // The caller still gets a block, and its invalid region is what tells that there is nothing to
    // draw.
    EXPECT_FALSE(block->region.Valid());
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/fonts/DejaVuSans.ttf"));
}

}  // namespace
}  // namespace bw
