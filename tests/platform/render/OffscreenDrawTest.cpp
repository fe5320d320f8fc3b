/*
 * Draws small scenes through an offscreen backend and compares single pixels of the result. The
 * Picture fixture wires engine, render system, backend, scene and main camera together; a test
 * adds renderers, calls Draw to run a frame and copy its pixels, then samples them by world
 * position or by pixel. Sampling reads the copy, so a change to the scene shows only after another
 * Draw. Sample points sit well inside areas of one colour, which keeps edge smoothing out of the
 * results.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/backend/Backends.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/IDrawLayer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

/// An 8 × 8 picture, red and green over blue and white, 2 units a side.
std::shared_ptr<const Sprite> Quadrants() {
  // Row 0 is the top of the picture. At 4 pixels a unit each quadrant is one unit wide, so the
  // quadrant centres lie 0.5 from the middle.
  auto image = std::make_shared<Image>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) image->Set(x, y, y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite));
  return std::make_shared<const Sprite>("Quadrants", image, 4.0f);
}

std::string Show(Rgba8 p) {
  std::ostringstream out;
  // The casts print numbers; byte-sized channels would come out as characters.
  out << '(' << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ')';
  return out.str();
}

::testing::AssertionResult Near(Rgba8 actual, Rgba8 expected, int tolerance = 2) {
  // The subtraction is done in int, so a darker actual value gives a negative difference and does
  // not wrap. The tolerance absorbs rounding in tints and blends.
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel " << Show(actual) << ", expected " << Show(expected);
}

/// The board drawn into a 180 × 320 picture: 20 pixels a unit, the camera at the origin.
struct Picture : ::testing::Test {
  // Declared before the render system, which is built from it, and so destroyed after it.
  Engine engine;
  RenderSystem render{engine};
  std::unique_ptr<IRenderBackend> backend;
  Scene* scene = nullptr;
  Camera* camera = nullptr;
  Image frame;

  void SetUp() override {
    std::string error;
    backend = Backends::CreateOffscreen(180, 320, &error);
    // A fatal failure here makes googletest skip the test body, which would otherwise use a
    // missing backend.
    ASSERT_NE(backend, nullptr) << error;
    render.SetBackend(backend.get());
    scene = &engine.SetActiveScene(std::make_unique<Scene>("Picture"));
    GameObject& cameraObject = scene->CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<Camera>();
    camera->backgroundColor = Color::FromBytes(51, 102, 153);
    render.PrepareScene(*scene);
    scene->StartScene();
  }
  // The backend is declared after the render system and is destroyed first, so it is detached here
  // while it still exists.
  void TearDown() override { render.SetBackend(nullptr); }

  SpriteRenderer& Add(const std::string& name, Vec2 position) {
    GameObject& object = scene->CreateObject(name);
    object.GetTransform().SetLocalPosition(position);
    return object.AddComponent<SpriteRenderer>();
  }
  void Draw() {
    engine.RunFrames(1);
    render.DrawFrame();
    ASSERT_TRUE(backend->ReadPixels(frame));
  }
  Rgba8 At(Vec2 world) const {
    Vec2 screen = camera->WorldToScreenPoint(world);
    // World (0, 0) falls on pixel (90, 160), and (-2.5, 4.5) on (40, 70). The position must be on
    // screen.
    return frame.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
  }
};

struct Pose {
  const char* name;
  float degrees;
  bool flipX;
  bool flipY;
  Vec2 scale;
  // The colours expected at the quadrant centres as seen on screen, after turning and mirroring.
  Rgba8 topLeft, topRight, bottomLeft, bottomRight;
};

// Picture is already a googletest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class Posed : public Picture, public ::testing::WithParamInterface<Pose> {};

TEST_P(Posed, ThePictureTurnsAndMirrorsWithItsRenderer) {
  const Pose& pose = GetParam();
  auto& picture = Add("Picture", {0, 0});
  picture.sprite = Quadrants();
  picture.flipX = pose.flipX;
  picture.flipY = pose.flipY;
  picture.GetTransform().SetLocalPose({0, 0}, pose.degrees, pose.scale);
  Draw();
  EXPECT_EQ(frame.Width(), 180);
  EXPECT_EQ(frame.Height(), 320);
  // The quadrant centres move out with the scale: 0.5 normally, 0.75 at a scale of 1.5.
  float q = 0.5f * std::abs(pose.scale.y);
  EXPECT_TRUE(Near(At({-q, q}), pose.topLeft)) << "top left";
  EXPECT_TRUE(Near(At({q, q}), pose.topRight)) << "top right";
  EXPECT_TRUE(Near(At({-q, -q}), pose.bottomLeft)) << "bottom left";
  EXPECT_TRUE(Near(At({q, -q}), pose.bottomRight)) << "bottom right";
  // Just beyond the picture even when turned: at 60 degrees its edge crosses this line at about
  // 1.15, and the sample is at 1.25.
  EXPECT_TRUE(Near(At({0, 2.5f * q}), Rgba8{51, 102, 153, 255})) << "above the picture";
}

// Positive angles turn counter-clockwise, so a quarter turn carries red from top left to bottom
// left. FlipXQuarterTurn fixes the order, mirror first and then turn: the other order would put
// white at the top left, not red. Sixty expects the same colours as QuarterTurn because the sample
// at 45 degrees lies at -15 degrees in the picture's own frame, in the white quadrant. The names
// become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Poses, Posed,
    ::testing::Values(Pose{"Upright", 0, false, false, {1, 1}, kRed, kGreen, kBlue, kWhite},
                      Pose{"QuarterTurn", 90, false, false, {1, 1}, kGreen, kWhite, kRed, kBlue},
                      Pose{"HalfTurn", 180, false, false, {1, 1}, kWhite, kBlue, kGreen, kRed},
                      Pose{"FlipX", 0, true, false, {1, 1}, kGreen, kRed, kWhite, kBlue},
                      Pose{"FlipY", 0, false, true, {1, 1}, kBlue, kWhite, kRed, kGreen},
                      Pose{"NegativeScale", 0, false, false, {-1.5f, 1.5f}, kGreen, kRed, kWhite, kBlue},
                      Pose{"FlipXQuarterTurn", 90, true, false, {1, 1}, kRed, kBlue, kGreen, kWhite},
                      Pose{"Sixty", 60, false, false, {1, 1}, kGreen, kWhite, kRed, kBlue},
                      Pose{"FlipXSixty", 60, true, false, {1, 1}, kRed, kBlue, kGreen, kWhite},
                      Pose{"FlipBoth", 0, true, true, {1, 1}, kWhite, kBlue, kGreen, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Picture, TintsMultiplyAndAlphaBlendsOverTheBackground) {
  auto& tinted = Add("Tinted", {-2, 4});
  tinted.sprite = Quadrants();
  tinted.color = {0.5f, 1, 1, 1};
  auto& solid = Add("Solid", {2, 4});
  solid.shape = EShape::Rect;
  solid.color = {1, 0.5f, 0.25f, 1};
  auto& glass = Add("Glass", {0, -3});
  glass.shape = EShape::Rect;
  glass.shapeSize = {3, 2};
  glass.color = {1, 1, 1, 0.5f};
  Draw();

  // Each channel is multiplied by the tint: 255 * 0.5 is 127.5, and channels tinted by 1 stay as
  // they are.
  EXPECT_TRUE(Near(At({-2.5f, 4.5f}), {128, 0, 0, 255}));      // red quadrant, half its red
  EXPECT_TRUE(Near(At({-1.5f, 3.5f}), {128, 255, 255, 255}));  // white quadrant
  EXPECT_TRUE(Near(At({2, 4}), {255, 128, 64, 255}));
  EXPECT_TRUE(Near(At({0, -3}), {153, 179, 204, 255}));  // halfway from (51, 102, 153) to white
}

TEST_F(Picture, CirclesFillTheirBoxRound) {
  auto& disc = Add("Disc", {0, 0});
  disc.shape = EShape::Circle;
  disc.shapeSize = {4, 4};
  disc.color = Color::Red();
  Draw();
  // The box of 4 units gives a radius of 2. A point 1.8 along an axis is inside, while (1.8, 1.8)
  // is about 2.55 from the centre.
  EXPECT_TRUE(Near(At({0, 0}), kRed));
  EXPECT_TRUE(Near(At({1.8f, 0}), kRed));
  EXPECT_TRUE(Near(At({0, -1.8f}), kRed));
  EXPECT_TRUE(Near(At({1.8f, 1.8f}), {51, 102, 153, 255}));  // in the box, outside the circle
}

TEST_F(Picture, LayersDrawOverTheBoardWithTheFramesCamera) {
  struct Overlay : IDrawLayer {
    const Camera* seen = nullptr;
    PixelSize size;
    void Draw(DrawContext& context) override {
      seen = context.GetCamera();
      size = context.Size();
      context.FillRect({0, 0, 40, 40}, Color::Red());
    }
  } overlay;
  // Added twice on purpose: the end of the test shows that a single removal is enough.
  render.AddLayer(overlay);
  render.AddLayer(overlay);
  // Centred on pixel (20, 20) and 80 pixels wide, the square reaches to x = 60, while the layer's
  // rect stops at 40. Pixel 50 therefore shows the square alone.
  auto& square = Add("Square", camera->ScreenToWorldPoint({20, 20}));
  square.shape = EShape::Rect;
  square.shapeSize = {4, 4};
  square.color = {0, 1, 0, 1};
  square.sortingOrder = 100;
  Draw();

  EXPECT_EQ(overlay.seen, camera);
  EXPECT_EQ(overlay.size, (PixelSize{180, 320}));
  EXPECT_TRUE(Near(frame.At(20, 20), kRed));
  EXPECT_TRUE(Near(frame.At(50, 20), kGreen));  // the square reaches beyond the layer's rect

  // From the over-the-layers order up, a sprite goes on top of the layers.
  square.sortingOrder = RenderSystem::kOverLayersSortingOrder;
  Draw();
  EXPECT_TRUE(Near(frame.At(20, 20), kGreen));

  render.RemoveLayer(overlay);
  // Back at 100 the square would be hidden by the layer again, so green below proves the layer is
  // gone.
  square.sortingOrder = 100;
  Draw();
  EXPECT_TRUE(Near(frame.At(20, 20), kGreen));
}

TEST_F(Picture, WithoutAMainCameraTheFrameIsBlack) {
  Add("Square", {0, 0}).shape = EShape::Rect;
  camera->SetEnabled(false);
  Draw();
  // This is the middle of the square, so black shows that neither the sprites nor the camera's
  // background colour were drawn.
  EXPECT_TRUE(Near(frame.At(90, 160), {0, 0, 0, 255}));
}

// Zero, negative and oversized sides each give a null backend and a message, not a crash or an
// unusable picture.
TEST(Offscreen, RefusesSizesNoScreenHas) {
  for (PixelSize size : {PixelSize{0, 10}, PixelSize{10, -1}, PixelSize{20000, 10}}) {
    std::string error;
    EXPECT_EQ(Backends::CreateOffscreen(size.width, size.height, &error), nullptr);
    EXPECT_NE(error.find("pixels a side"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace bw
