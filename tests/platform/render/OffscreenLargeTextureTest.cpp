#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/backend/Backends.h"

namespace bw {
namespace {
// Names of its own: in a batched build this file is compiled together with its neighbours.
namespace large_texture {

// A full-frame background at twice the frame's density: the size that once showed noise and
// other textures' pixels in place of its own in the software renderer.
constexpr int kFrameWidth = 540, kFrameHeight = 960;
constexpr int kTextureWidth = 1080, kTextureHeight = 1920;
// The texture's bottom 60 rows, 30 rows of the frame.
constexpr int kStripeRows = 60;

constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kYellow{255, 255, 0, 255}, kBackground{51, 102, 153, 255};

/// Red and green over blue and white, with a yellow stripe along the bottom edge.
Rgba8 PatternAt(float u, float v) {
  if (v >= 1.0f - static_cast<float>(kStripeRows) / kTextureHeight) return kYellow;
  return v < 0.5f ? (u < 0.5f ? kRed : kGreen) : (u < 0.5f ? kBlue : kWhite);
}

Image Pattern() {
  Image image(kTextureWidth, kTextureHeight);
  for (int y = 0; y < kTextureHeight; ++y)
    for (int x = 0; x < kTextureWidth; ++x)
      image.Set(x, y, PatternAt((x + 0.5f) / kTextureWidth, (y + 0.5f) / kTextureHeight));
  return image;
}

bool SamePixel(Rgba8 a, Rgba8 b) {
  return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2 &&
         std::abs(a.a - b.a) <= 2;
}

std::string Show(Rgba8 p) {
  std::ostringstream out;
  out << '(' << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ')';
  return out.str();
}

struct Pose {
  const char* name;
  float degrees;
  bool flipX;
  float scale;
};

void PrintTo(const Pose& pose, std::ostream* out) { *out << pose.name; }

/// The pattern drawn as one textured quad about the frame's centre, the frame's size times `scale`.
struct LargeTextureFrame : ::testing::Test {
  std::unique_ptr<IRenderBackend> backend;
  Image frame;

  void SetUp() override {
    std::string error;
    backend = Backends::CreateOffscreen(kFrameWidth, kFrameHeight, &error);
    ASSERT_NE(backend, nullptr) << error;
  }

  /// Where the texture's point (u, v) lands in the frame.
  static Vec2 ScreenOf(const Pose& pose, float u, float v) {
    float x = (pose.flipX ? 0.5f - u : u - 0.5f) * kFrameWidth * pose.scale;
    float y = (v - 0.5f) * kFrameHeight * pose.scale;
    float turn = pose.degrees * 3.14159265f / 180.0f;
    return {kFrameWidth * 0.5f + x * std::cos(turn) - y * std::sin(turn),
            kFrameHeight * 0.5f + x * std::sin(turn) + y * std::cos(turn)};
  }

  /// Which point of the texture shows at `screen`.
  static Vec2 TextureOf(const Pose& pose, Vec2 screen) {
    float dx = screen.x - kFrameWidth * 0.5f, dy = screen.y - kFrameHeight * 0.5f;
    float turn = pose.degrees * 3.14159265f / 180.0f;
    float x = (dx * std::cos(turn) + dy * std::sin(turn)) / (kFrameWidth * pose.scale);
    float y = (-dx * std::sin(turn) + dy * std::cos(turn)) / (kFrameHeight * pose.scale);
    return {pose.flipX ? 0.5f - x : x + 0.5f, y + 0.5f};
  }

  void Draw(const Pose& pose) {
    TextureId texture = backend->CreateTexture(Pattern());
    ASSERT_NE(texture, kNoTexture);
    std::array<Vertex2D, 4> corners;
    const std::array<Vec2, 4> uvs{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};
    for (int i = 0; i < 4; ++i) corners[i] = {ScreenOf(pose, uvs[i].x, uvs[i].y), uvs[i], Color::White()};
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    backend->Clear(kBackground.ToColor());
    backend->DrawTriangles(texture, corners, indices);
    ASSERT_TRUE(backend->ReadPixels(frame));
  }
};

class LargeTexture : public LargeTextureFrame, public ::testing::WithParamInterface<Pose> {};

TEST_F(LargeTextureFrame, AFullFramePictureKeepsItsBottomRows) {
  Draw({"Upright", 0, false, 1});
  int wrong = 0;
  Rgba8 firstWrong{};
  for (int y = kFrameHeight - kStripeRows / 2 + 1; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x)
      if (!SamePixel(frame.At(x, y), kYellow) && wrong++ == 0) firstWrong = frame.At(x, y);
  EXPECT_EQ(wrong, 0) << "bottom rows not yellow, the first " << Show(firstWrong);
  // The rest of the frame is the picture's own, not another copy of it shifted.
  for (int y : {1, kFrameHeight / 2 - 2, kFrameHeight / 2 + 2, kFrameHeight - kStripeRows / 2 - 2})
    for (int x : {1, kFrameWidth / 2 - 2, kFrameWidth / 2 + 2, kFrameWidth - 2}) {
      Rgba8 expected = PatternAt((x + 0.5f) / kFrameWidth, (y + 0.5f) / kFrameHeight);
      EXPECT_TRUE(SamePixel(frame.At(x, y), expected)) << x << ", " << y << ": " << Show(frame.At(x, y));
    }
}

TEST_P(LargeTexture, TurnedAndMirroredItShowsOnlyItsOwnPixels) {
  const Pose& pose = GetParam();
  Draw(pose);
  // Inside each quadrant and on the stripe, wherever that lands in the frame.
  for (float v : {0.25f, 0.75f, 1.0f - 0.5f * kStripeRows / kTextureHeight})
    for (float u : {0.1f, 0.25f, 0.75f, 0.9f}) {
      Vec2 at = ScreenOf(pose, u, v);
      if (at.x < 2 || at.y < 2 || at.x > kFrameWidth - 3 || at.y > kFrameHeight - 3) continue;
      Rgba8 seen = frame.At(static_cast<int>(at.x), static_cast<int>(at.y));
      EXPECT_TRUE(SamePixel(seen, PatternAt(u, v)))
          << "texture point " << u << ", " << v << ": " << Show(seen);
    }
  // Anything else is memory that is not the texture, and no pixel inside the picture is missed.
  int strangers = 0, holes = 0;
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x) {
      Rgba8 p = frame.At(x, y);
      bool known = false;
      for (Rgba8 c : {kRed, kGreen, kBlue, kWhite, kYellow, kBackground}) known = known || SamePixel(p, c);
      if (!known && strangers++ == 0) ADD_FAILURE() << "at " << x << ", " << y << ": " << Show(p);
      Vec2 uv = TextureOf(pose, {x + 0.5f, y + 0.5f});
      bool inside = uv.x > 0.01f && uv.x < 0.99f && uv.y > 0.01f && uv.y < 0.99f;
      if (inside && SamePixel(p, kBackground) && holes++ == 0)
        ADD_FAILURE() << "a hole at " << x << ", " << y;
    }
  EXPECT_EQ(holes, 0);
  EXPECT_EQ(strangers, 0);
}

INSTANTIATE_TEST_SUITE_P(Poses, LargeTexture,
                         ::testing::Values(Pose{"FullFrame", 0, false, 1}, Pose{"HalfTurn", 180, false, 1},
                                           Pose{"Mirrored", 0, true, 1}, Pose{"Turned30", 30, false, 1},
                                           Pose{"MirroredTurned30", 30, true, 0.8f},
                                           Pose{"Enlarged", 10, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace large_texture
}  // namespace
}  // namespace bw
