#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextCache.h"

namespace bw {
namespace {

using testing::UiScene;

// A time line that does not wrap, in boxes measured against its own width at 40 pixels: the
// larger sizes are about 1.1 and 1.2 times as wide.
TEST(Text, GrowsBySizeFactorOnlyAsFarAsItsBoxHasRoom) {
  const struct Case {
    const char* name;
    float sizeFactor;
    float boxWidths;  // times the width at fontSize
    float drawn;
  } cases[] = {
      {"room for all of it", 1.2f, 1.4f, 48.0f}, {"room for half of it", 1.2f, 1.15f, 44.0f},
      {"no room to grow", 1.2f, 1.05f, 40.0f},   {"too wide already: never shrinks", 1.2f, 0.8f, 40.0f},
      {"no growth asked", 1.0f, 1.4f, 40.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiScene ui({540, 960});
    ui.canvas->referenceResolution = {540, 960};
    ui.Offscreen();
    const TextBlock* base =
        ui.ui->Texts().Block(*ui.render.Textures(), "00:00 / 00:00", 40, true, 0, ETextAlign::Left);
    ASSERT_TRUE(base && base->width > 0);
    RectTransform& rt = ui.Element("Time");
    rt.sizeDelta = {base->width * c.boxWidths, 200};
    auto& text = rt.GetGameObject().AddComponent<Text>();
    text.text = "00:00 / 00:00";
    text.fontSize = 40;
    text.bold = true;
    text.wrap = false;
    text.alignment = ETextAlign::Left;
    text.sizeFactor = c.sizeFactor;
    ui.Draw();
    EXPECT_FLOAT_EQ(text.DrawnFontSize(), c.drawn);
    ui.Draw();
    EXPECT_FLOAT_EQ(text.DrawnFontSize(), c.drawn) << "the same on the next frame";
  }
}

}  // namespace
}  // namespace bw
