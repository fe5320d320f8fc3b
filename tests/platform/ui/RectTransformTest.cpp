/*
 * Compares the screen rects of anchored UI elements with hand-worked pixel figures on several
 * screen shapes. UiScene supplies a canvas of the requested size; a test adds elements, sets
 * anchors, pivot, offsets and size, and reads ScreenRect. Canvas offsets count upwards in canvas
 * units, whereas ScreenRect gives pixels measured down from the top, so expected values change
 * both scale and direction. Safe-area figures are read after running a frame.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/render/Camera.h"
#include "platform/ui/ISafeAreaSource.h"
#include "platform/ui/SafeArea.h"

namespace bw {
namespace {

using testing::UiScene;

// The square screen's 0.75 is the geometric mean of its two ratios to 1080 × 1920: √(1 × 0.5625).
// 1080 / 0.75 gives the 1440 units.
struct Layout {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vec2 scale;
  /// Screen rects (x, top, width, height) on a 1080 × 1920 and on a 1080 × 1080 screen (where
  /// the canvas, matching halfway, is 1440 units square at 0.75 pixels a unit).
  Rect portrait, square;
};

// sizeDelta is added to the span between the anchors. Stretched by -100 and -200, the portrait
// rect is 1080 - 100 = 980 by 1920 - 200 = 1720; on the square screen it is (1440 - 100) × 0.75 =
// 1005 by (1440 - 200) × 0.75 = 930. With both anchors in one spot the span is 0 and sizeDelta is
// the size. The pinned case has its right edge at 1080 - 20 = 1060, hence its left at 960.
const Layout kLayouts[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {1, 1},
     {440, 910, 200, 100},
     {465, 502.5f, 150, 75}},
    {"stretched with insets",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-100, -200},
     {1, 1},
     {50, 100, 980, 1720},
     {37.5f, 75, 1005, 930}},
    {"pinned to the top-right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-20, -30},
     {100, 50},
     {1, 1},
     {960, 30, 100, 50},
     {990, 22.5f, 75, 37.5f}},
    {"a bar along the bottom",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 40},
     {0, 120},
     {1, 1},
     {0, 1760, 1080, 120},
     {0, 960, 1080, 90}},
    {"scaled about its pivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {2, 2},
     {340, 860, 400, 200},
     {390, 465, 300, 150}},
};

void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

TEST(RectTransform, AnchorsAndOffsetsPlaceTheRectOnEveryScreen) {
  for (PixelSize screen : {PixelSize{1080, 1920}, PixelSize{1080, 1080}}) {
    UiScene ui(screen);
    // The square screen's figures are those of a canvas halfway between width and height.
    ui.canvas->screenMatchMode = EScreenMatchMode::MatchWidthOrHeight;
    for (const Layout& l : kLayouts) {
      RectTransform& rt = ui.Element(l.name);
      rt.anchorMin = l.anchorMin;
      rt.anchorMax = l.anchorMax;
      rt.pivot = l.pivot;
      rt.anchoredPosition = l.anchoredPosition;
      rt.sizeDelta = l.sizeDelta;
      rt.GetTransform().SetLocalScale(l.scale);
      ExpectRect(rt.ScreenRect(), screen.height == 1920 ? l.portrait : l.square, l.name);
    }
  }
}

TEST(RectTransform, ChildrenFollowTheirParentsRectAndTurnWithIt) {
  for (PixelSize screen : {PixelSize{1080, 1920}, PixelSize{1080, 1080}}) {
    UiScene ui(screen);
    ui.canvas->screenMatchMode = EScreenMatchMode::MatchWidthOrHeight;
    RectTransform& panel = ui.Element("Panel");
    panel.SetStretch({0, 0}, {1, 1}, {50, 100}, {-50, -100});
    RectTransform& badge = ui.Element("Badge", &panel.GetGameObject());
    badge.anchorMin = badge.anchorMax = badge.pivot = {0, 1};
    badge.anchoredPosition = {10, -10};
    badge.sizeDelta = {100, 100};
    // The panel's corner (50, 100) plus 10 across and 10 down is (60, 110); the negative y offset
    // moves down. Times 0.75 it is (45, 82.5).
    ExpectRect(badge.ScreenRect(), screen.height == 1920 ? Rect{60, 110, 100, 100} : Rect{45, 82.5f, 75, 75},
               "badge in the panel's top-left corner");
  }

  UiScene ui;
  RectTransform& dial = ui.Element("Dial");
  dial.sizeDelta = {400, 100};
  dial.GetTransform().SetLocalRotation(90.0f);
  // Turned a quarter about its centre, the wide dial stands upright.
  ExpectRect(dial.ScreenRect(), {490, 760, 100, 400}, "turned dial");
  // Unturned, the dial would span x 340 to 740 and y 910 to 1010, so the first point is inside
  // only after the turn and the second only before it.
  EXPECT_TRUE(dial.ContainsScreenPoint({540, 800}));
  EXPECT_FALSE(dial.ContainsScreenPoint({700, 960}));
}

// The smaller of width / 1080 and height / 1920 is the scale, so the reference layout fits whole.
// The tablet has 1.422 and 1.067: it takes 1.067, and its canvas widens to 1536 / 1.067 = 1440.
TEST(Canvas, ExpandKeepsTheWholeLayoutOnEveryShapeAndTheBoardsScale) {
  const struct {
    const char* name;
    PixelSize screen;
    float scale;
    Vec2 size;
  } cases[] = {
      {"reference phone", {1080, 1920}, 1.0f, {1080, 1920}},
      {"20:9 phone: more room above and below", {1080, 2400}, 1.0f, {1080, 2400}},
      {"3:4 tablet: more room at the sides", {1536, 2048}, 2048.0f / 1920.0f, {1440, 1920}},
      {"landscape window", {1920, 1080}, 0.5625f, {3413.333f, 1920}},
      {"small window", {540, 960}, 0.5f, {1080, 1920}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UiScene ui(c.screen);
    EXPECT_FLOAT_EQ(ui.canvas->ScaleFactor(), c.scale);
    EXPECT_NEAR(ui.canvas->Size().x, c.size.x, 0.01f);
    EXPECT_NEAR(ui.canvas->Size().y, c.size.y, 0.01f);
    // A board camera of the same screen shows one world unit on 120 canvas units everywhere:
    // the UI and the board stay in register.
    GameObject& eye = ui.scene->CreateObject("Eye");
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetPixelSize(c.screen.width, c.screen.height);
    EXPECT_NEAR(camera.PixelsPerUnit() / ui.canvas->ScaleFactor(), 120.0f, 0.01f);
  }
}

/// A notch of 100 pixels at the top, a home bar of 80 at the bottom.
struct NotchedScreen : ISafeAreaSource {
  Rect SafeArea(PixelSize screen) const override {
    // y counts up from the bottom here: the area starts above the home bar, at 80, and the height
    // loses 80 + 100. On a 1920 screen it reaches 1820, which ScreenRect reports as a top of 100.
    return {0, 80, static_cast<float>(screen.width), static_cast<float>(screen.height) - 180};
  }
};

TEST(RectTransform, SafeAreaKeepsContentOutOfTheNotch) {
  UiScene ui;
  NotchedScreen notch;
  RectTransform& safe = ui.Element("Safe");
  safe.GetGameObject().AddComponent<SafeArea>();
  RectTransform& header = ui.Element("Header", &safe.GetGameObject());
  header.anchorMin = {0, 1};
  header.anchorMax = {1, 1};
  header.pivot = {0.5f, 1};
  header.sizeDelta = {0, 200};

  // Without a source the whole screen is safe.
  ui.engine.RunFrames(1);
  ExpectRect(safe.ScreenRect(), {0, 0, 1080, 1920}, "whole screen");

  ui.ui->SetSafeAreaSource(&notch);
  // Gives the SafeArea component a frame to take up the new source before its rect is read.
  ui.engine.RunFrames(1);
  ExpectRect(safe.ScreenRect(), {0, 100, 1080, 1740}, "safe area");
  EXPECT_EQ(ui.canvas->SafeArea().YMax(), 1820.0f) << "the top edge, 100 pixels under the screen's";
  ExpectRect(header.ScreenRect(), {0, 100, 1080, 200}, "header under the notch");
}

}  // namespace
}  // namespace bw
