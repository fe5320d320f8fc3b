/*
 * Checks two components that adapt a layout to the screen's safe area, by waking them on a test
 * scene whose safe area is fixed. The area must be set and the UI refreshed before the components
 * wake, since they act at that moment. One changes anchors and the other the position, and both
 * leave the layout alone unless the area stops short of the screen's top.
 */
#include <gtest/gtest.h>

#include "../platform/ui/UiTestScene.h"
#include "platform/ui/ISafeAreaSource.h"
#include "screens/SafeAreaFitter.h"
#include "screens/SafeAreaPlacer.h"

namespace bw {
namespace {

using testing::UiScene;

struct FixedSafeArea : ISafeAreaSource {
  // Returned whatever the screen size, so each case sets the area in pixels directly.
  Rect area;
  Rect SafeArea(PixelSize) const override { return area; }
};

TEST(SafeAreaFitterAndPlacer, ActOnlyOnDisplaysWithATopInset) {
  const Vec2 laidMin{0.1f, 0.2f}, laidMax{0.9f, 0.8f}, laidPosition{5, 6};
  // The top inset is 1920 - (y + height). "bottom inset only" gives 1920 - (120 + 1800) = 0, so
  // nothing moves; "notch and bottom bar" gives 1920 - (80 + 1740) = 100, so both components act.
  const struct {
    const char* name;
    Rect safe;  // pixels from the bottom-left of a 1080 × 1920 screen, y up
    bool moved;
  } cases[] = {
      {"no insets", {0, 0, 1080, 1920}, false},        {"bottom inset only", {0, 120, 1080, 1800}, false},
      {"side insets only", {60, 0, 960, 1920}, false}, {"notch and bottom bar", {0, 80, 1080, 1740}, true},
      {"notch only", {0, 0, 1080, 1820}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UiScene ui;
    FixedSafeArea source;
    source.area = c.safe;
    ui.ui->SetSafeAreaSource(&source);
    ui.ui->Refresh();
    RectTransform& fitted = ui.Element("Fitted");
    RectTransform& placed = ui.Element("Placed");
    for (RectTransform* rt : {&fitted, &placed}) {
      rt->anchorMin = laidMin;
      rt->anchorMax = laidMax;
      rt->anchoredPosition = laidPosition;
    }
    fitted.GetGameObject().AddComponent<SafeAreaFitter>();
    // Both act when they wake: the placer's fields are set first, as a scene file sets them.
    placed.GetGameObject().SetActive(false);
    auto& placer = placed.GetGameObject().AddComponent<SafeAreaPlacer>();
    placer.posX = -40;
    placer.posY = -250;
    placed.GetGameObject().SetActive(true);
    ui.engine.RunFrames(1);
    if (c.moved) {
      // The laid-out anchors are replaced, not scaled: x goes from 0.1 to 0 and from 0.9 to 1. In
      // y the notch and bottom bar case gives 80 / 1920 and 1820 / 1920. Both moved cases have
      // their top edge at 1820, hence the one fixed number.
      EXPECT_FLOAT_EQ(fitted.anchorMin.x, 0.0f);
      EXPECT_FLOAT_EQ(fitted.anchorMin.y, c.safe.y / 1920.0f);
      EXPECT_FLOAT_EQ(fitted.anchorMax.x, 1.0f);
      EXPECT_FLOAT_EQ(fitted.anchorMax.y, 1820.0f / 1920.0f) << "the notch's 100 rows stay uncovered";
    } else {
      EXPECT_EQ(fitted.anchorMin, laidMin);
      EXPECT_EQ(fitted.anchorMax, laidMax);
    }
    EXPECT_EQ(fitted.anchoredPosition, laidPosition) << "the fitter moves anchors only";
    // The position becomes the placer's own numbers, with nothing added for the size of the inset.
    EXPECT_EQ(placed.anchoredPosition, c.moved ? Vec2(-40, -250) : laidPosition);
    EXPECT_EQ(placed.anchorMin, laidMin) << "the placer moves the position only";
  }
}

}  // namespace
}  // namespace bw
