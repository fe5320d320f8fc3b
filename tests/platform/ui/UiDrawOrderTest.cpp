/*
 * Draws overlapping coloured squares offscreen and checks which one shows and how many draw calls
 * the frame took. A wrapper around the real backend counts the triangle submissions and forwards
 * each call, so one frame gives both a pixel and a count. The tests alter a living scene between
 * frames, so an order kept too long shows up as a wrong colour. The interface is refreshed after
 * the wrapper is installed and must be gone before the wrapper is freed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UiTestScene.h"
#include "platform/backend/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace bw {
namespace {

using testing::UiScene;

// Counts what reaches the device and passes it on to the picture.
class CountingBackend : public IRenderBackend {
 public:
  // Holds the wrapped backend by reference, so that one must outlive this object.
  explicit CountingBackend(IRenderBackend& inner) : _inner(inner) {}
  PixelSize OutputSize() const override { return _inner.OutputSize(); }
  TextureId CreateTexture(const Image& image) override { return _inner.CreateTexture(image); }
  TextureId CreateBlankTexture(int width, int height) override {
    return _inner.CreateBlankTexture(width, height);
  }
  void DestroyTexture(TextureId texture) override { _inner.DestroyTexture(texture); }
  bool UpdateTexture(TextureId texture, int x, int y, const Image& image, int rim) override {
    return _inner.UpdateTexture(texture, x, y, image, rim);
  }
  void Clear(Color color) override { _inner.Clear(color); }
  void DrawTriangles(TextureId texture, std::span<const Vertex2D> vertices,
                     std::span<const int> indices) override {
    // Counts calls, not shapes: five squares sent together add 1.
    ++draws;
    _inner.DrawTriangles(texture, vertices, indices);
  }
  void Present() override { _inner.Present(); }
  bool ReadPixels(Image& out) override { return _inner.ReadPixels(out); }
  int draws = 0;

 private:
  IRenderBackend& _inner;
};

/// A 100 × 100 screen whose canvas units are pixels, drawn through a counting backend.
struct Screen : UiScene {
  // Being a member of the derived struct, it is destroyed before the base's `backend`, which it
  // refers to.
  std::unique_ptr<CountingBackend> counting;

  Screen() : UiScene({100, 100}) {
    canvas->referenceResolution = {100, 100};
    Offscreen();
    counting = std::make_unique<CountingBackend>(*backend);
    // Takes the place of the backend that Offscreen() installed, so frames reach it only through
    // the counter. Offscreen() refreshed the interface with the bare backend, hence the second
    // refresh.
    render.SetBackend(counting.get());
    ui->Refresh();
  }
  ~Screen() {
    // The base destructor does the same two steps, but it runs after `counting` is freed. Doing
    // them here makes the interface and the render system let go of the counter while it still
    // exists.
    ui.reset();
    render.SetBackend(nullptr);
  }

  // Anchors and pivot sit at the lower left corner, so `at` is the offset of the square's lower
  // left corner, with y upwards. The default position covers the whole screen.
  UiImage& Block(const std::string& name, Color color, GameObject* parent = nullptr, Vec2 at = {0, 0}) {
    RectTransform& rt = Element(name, parent);
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.pivot = {0, 0};
    rt.sizeDelta = {100, 100};
    rt.anchoredPosition = at;
    auto& image = rt.GetGameObject().AddComponent<UiImage>();
    image.color = color;
    return image;
  }

  Rgba8 Middle() {
    Image picture;
    render.BuildFrame();
    // Zeroed after the frame is built, so `draws` holds just what DrawFrame() sends; tests read it
    // after this call.
    counting->draws = 0;
    render.DrawFrame();
    EXPECT_TRUE(counting->ReadPixels(picture));
    return picture.At(50, 50);
  }
};

bool IsRed(Rgba8 p) { return p.r > 200 && p.g < 50; }
bool IsGreen(Rgba8 p) { return p.g > 200 && p.r < 50; }

// The interface keeps its draw order between frames; every way the order can change shows in
// the next picture.
TEST(UiDrawOrder, FollowsTheTreeTheActiveFlagsAndTheCanvasOrderAsTheyChange) {
  Screen ui;
  UiImage& red = ui.Block("Red", {1, 0, 0, 1});
  ui.Block("Green", {0, 1, 0, 1});
  EXPECT_TRUE(IsGreen(ui.Middle())) << "a later sibling covers an earlier one";

  GameObject& later = ui.Element("Later").GetGameObject();
  // Red keeps its component and changes only its place in the tree, which now comes after Green.
  red.GetGameObject().SetParent(&later, false);
  EXPECT_TRUE(IsRed(ui.Middle())) << "moved under an object after the green one";

  red.GetGameObject().SetActive(false);
  EXPECT_TRUE(IsGreen(ui.Middle())) << "an inactive graphic is not drawn";
  // Active again before it is disabled, so each of the two switches is tested alone.
  red.GetGameObject().SetActive(true);
  red.SetEnabled(false);
  EXPECT_TRUE(IsGreen(ui.Middle())) << "nor a disabled one";
  red.SetEnabled(true);
  EXPECT_TRUE(IsRed(ui.Middle()));

  // A second canvas, later in the tree and of the same order, lies over the first...
  GameObject& overlay = ui.scene->CreateObject("Overlay");
  Canvas& top = overlay.AddComponent<Canvas>();
  top.referenceResolution = {100, 100};
  overlay.AddComponent<RectTransform>();
  ui.Block("Blue", {0, 0, 1, 1}, &overlay);
  Rgba8 p = ui.Middle();
  EXPECT_TRUE(p.b > 200 && p.r < 50) << "the later canvas is on top";
  // ...until the first one's sorting order rises above it.
  ui.canvas->sortingOrder = 1;
  EXPECT_TRUE(IsRed(ui.Middle())) << "a higher sorting order is drawn over";
  top.SetEnabled(false);
  // With equal orders Blue would win again, as it did above. Red showing proves that the disabled
  // canvas is skipped and not merely covered.
  ui.canvas->sortingOrder = 0;
  EXPECT_TRUE(IsRed(ui.Middle())) << "a disabled canvas draws nothing";
}

TEST(UiDrawOrder, OneTextureInARowIsOneSubmissionAndWhatLiesOffScreenIsNoneAtAll) {
  Screen ui;
  for (int i = 0; i < 5; ++i) ui.Block("Square " + std::to_string(i), {1, 0, 0, 1});
  EXPECT_TRUE(IsRed(ui.Middle()));
  EXPECT_EQ(ui.counting->draws, 1) << "five plain squares go as one batch";

  // These lie at y 150 to 250 and x -250 to -150, outside the 0 to 100 of the screen.
  ui.Block("Above", {0, 1, 0, 1}, nullptr, {0, 150});
  ui.Block("Left", {0, 1, 0, 1}, nullptr, {-250, 0});
  EXPECT_TRUE(IsRed(ui.Middle()));
  EXPECT_EQ(ui.counting->draws, 1) << "squares off the screen are not sent";

  // Covers the upper right quarter. Picture rows count from the top, so (75, 25) is inside it and
  // (25, 75) is still red.
  ui.Block("Half in", {0, 1, 0, 1}, nullptr, {50, 50});
  Image picture;
  ui.Middle();
  EXPECT_TRUE(ui.counting->ReadPixels(picture));
  EXPECT_TRUE(IsGreen(picture.At(75, 25))) << "a square half on the screen is drawn";
  EXPECT_TRUE(IsRed(picture.At(25, 75)));
}

// Sprites, plain squares and texts share an atlas page: a screen that mixes them, in any order,
// goes to the device as one batch, and each still shows its own picture.
TEST(UiDrawOrder, PicturesTextsAndPlainSquaresInAnyOrderAreOneSubmission) {
  Screen ui;
  // Each call makes a sprite with pixels of its own, so a single draw is possible only if they end
  // up in one texture.
  auto picture = [](Rgba8 colour) {
    return std::make_shared<const Sprite>("Swatch", std::make_shared<Image>(8, 8, colour));
  };
  UiImage& red = ui.Block("Red picture", {1, 1, 1, 1});
  red.sprite = picture({255, 0, 0, 255});
  red.GetRectTransform()->sizeDelta = {50, 100};
  // Comes between the two pictures in draw order, so a texture of its own would split the batch.
  auto& label = ui.Element("Label").GetGameObject().AddComponent<Text>();
  label.text = "12";
  label.fontSize = 20;
  UiImage& green = ui.Block("Green picture", {1, 1, 1, 1}, nullptr, {50, 0});
  green.sprite = picture({0, 255, 0, 255});
  green.GetRectTransform()->sizeDelta = {50, 100};
  // Spans y 80 to 100 from the bottom, which is rows 0 to 19 of the picture; hence the sample at
  // (50, 10).
  ui.Block("Blue square", {0, 0, 1, 1}, nullptr, {0, 80}).GetRectTransform()->sizeDelta = {100, 20};
  ui.Middle();
  EXPECT_EQ(ui.counting->draws, 1);
  Image frame;
  ASSERT_TRUE(ui.counting->ReadPixels(frame));
  EXPECT_TRUE(IsRed(frame.At(10, 40)));
  EXPECT_TRUE(IsGreen(frame.At(90, 40)));
  Rgba8 blue = frame.At(50, 10);
  EXPECT_TRUE(blue.b > 200 && blue.r < 50 && blue.g < 50);
}

}  // namespace
}  // namespace bw
