/*
 * Checks how Camera maps between screen pixels and world units, decides what is in view, and is
 * chosen as the main camera. The conversion tests run once for each View, covering portrait and
 * landscape, two resolutions of the same shape, and cameras away from the origin. Most tests use a
 * detached object, as conversion needs only a transform, a size and a pixel size; only the choice
 * of the main camera needs an engine with scenes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ExpectNear.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"

namespace bw {
namespace {

struct View {
  Vec2 position;
  // Half the visible height in world units; the width follows from the pixel shape.
  float size;
  int width;
  int height;
};

class CameraConversion : public ::testing::TestWithParam<View> {
 protected:
  void SetUp() override {
    const View& v = GetParam();
    object->GetTransform().SetLocalPosition(v.position);
    camera = &object->AddComponent<Camera>();
    camera->orthographicSize = v.size;
    camera->SetPixelSize(v.width, v.height);
  }
  // A member initializer, so the object exists before SetUp adds the camera to it. It also owns
  // the camera, which the raw pointer only refers to.
  std::unique_ptr<GameObject> object = GameObject::CreateDetached("Camera");
  Camera* camera = nullptr;
};

TEST_P(CameraConversion, ScreenCornersAreTheEdgesOfTheVisibleBoard) {
  const View& v = GetParam();
  // A size of 8 at 540 × 960 gives 8 * 540 / 960 = 4.5 units either side of the centre. 1080 ×
  // 1920 gives the same, so resolution alone does not change what is seen.
  float halfWidth = v.size * v.width / v.height;
  // Screen pixels run from the top-left corner downwards.
  ExpectNear(camera->ScreenToWorldPoint({0, 0}), {v.position.x - halfWidth, v.position.y + v.size});
  ExpectNear(camera->ScreenToWorldPoint({float(v.width), float(v.height)}),
             {v.position.x + halfWidth, v.position.y - v.size});
  ExpectNear(camera->ScreenToWorldPoint({v.width / 2.0f, v.height / 2.0f}), v.position);

  Rect visible = camera->VisibleWorldRect();
  // A world rect starts at its lower-left corner, whereas screen rows start at the top, so YMax()
  // is the upper edge.
  EXPECT_NEAR(visible.x, v.position.x - halfWidth, 1e-4f);
  EXPECT_NEAR(visible.YMax(), v.position.y + v.size, 1e-4f);
  EXPECT_NEAR(visible.width, 2 * halfWidth, 1e-4f);
  EXPECT_NEAR(visible.height, 2 * v.size, 1e-4f);
}

TEST_P(CameraConversion, WorldAndScreenConvertBothWays) {
  const View& v = GetParam();
  // Some of these points, such as (30, -20), lie outside the view: conversion must not clamp to
  // the screen.
  for (Vec2 world : {Vec2{0, 0}, Vec2{1.25f, -3.5f}, Vec2{-4.2f, 7.6f}, Vec2{30, -20}}) {
    Vec2 p = v.position + world;
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p);
  }
  for (Vec2 screen : {Vec2{0, 0}, Vec2{17, 901}, Vec2{float(v.width), 0}}) {
    // The tolerance is wider because the result is in pixels. At 1920 rows over 16 units a pixel
    // is 1/120 of a unit, so a small world error grows 120 times.
    ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen, 1e-2f);
  }
  // Up in the world is up on the screen: smaller pixel rows.
  EXPECT_LT(camera->WorldToScreenPoint(v.position + Vec2{0, 1}).y, camera->WorldToScreenPoint(v.position).y);
}

INSTANTIATE_TEST_SUITE_P(Views, CameraConversion,
                         ::testing::Values(View{{0, 0}, 8, 540, 960}, View{{0, 0}, 8, 1080, 1920},
                                           View{{3.5f, -12}, 8, 540, 960}, View{{-1, 2}, 5, 1920, 1080}));

TEST(Camera, SeesWhatTouchesItsView) {
  auto object = GameObject::CreateDetached("Camera");
  object->GetTransform().SetLocalPosition({10, 0});
  auto& camera = object->AddComponent<Camera>();
  camera.SetPixelSize(540, 960);  // sees x in [5.5, 14.5], y in [-8, 8]

  // Bounds are a lower-left corner and a size. {3.5, 0, 2, 1} ends at exactly 5.5, the left edge,
  // and touching counts as visible; these values are exact in floating point, so the case is not
  // at the mercy of rounding.
  struct Case {
    Rect bounds;
    bool visible;
  } cases[] = {
      {{9, -1, 2, 2}, true},        // inside
      {{4, 0, 2, 1}, true},         // straddles the left edge, centre outside
      {{14.4f, 7.9f, 3, 3}, true},  // only a corner inside
      {{3.5f, 0, 2, 1}, true},      // touches the left edge
      {{3, 0, 2, 1}, false},        // wholly left
      {{15, 0, 1, 1}, false},       // wholly right
      {{9, 8.5f, 1, 1}, false},     // above
      {{9, -10, 1, 1}, false},      // below
  };
  for (const Case& c : cases) {
    EXPECT_EQ(camera.IsVisible(c.bounds), c.visible)
        << "bounds at (" << c.bounds.x << ", " << c.bounds.y << ") size " << c.bounds.width;
  }
}

TEST(Camera, AViewWithNoSizeStillGivesFinitePoints) {
  auto object = GameObject::CreateDetached("Camera");
  auto& camera = object->AddComponent<Camera>();
  // With no pixels the aspect ratio would be 0 / 0, and a zero size would divide by zero on the
  // way to the screen. The negative size covers a view turned inside out.
  for (float size : {0.0f, -3.0f}) {
    camera.orthographicSize = size;
    camera.SetPixelSize(0, 0);
    Vec2 world = camera.ScreenToWorldPoint({10, 10});
    Vec2 screen = camera.WorldToScreenPoint({1, 1});
    EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y) && std::isfinite(screen.x) &&
                std::isfinite(screen.y))
        << size;
    EXPECT_FALSE(camera.IsVisible({5, 5, 1, 1}));
  }
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
  Engine engine;
  Scene& scene = engine.SetActiveScene(std::make_unique<Scene>("S"));
  GameObject& untagged = scene.CreateObject("Other");
  untagged.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(scene), nullptr);

  GameObject& tagged = scene.CreateObject("Main");
  tagged.SetTag("MainCamera");
  auto& main = tagged.AddComponent<Camera>();
  scene.StartScene();
  EXPECT_EQ(Camera::Main(scene), &main);
  EXPECT_EQ(Camera::Main(engine), &main);

  main.SetEnabled(false);
  EXPECT_EQ(Camera::Main(scene), nullptr);
  // Enabled again first, so that the inactive object is the only reason left for finding no
  // camera.
  main.SetEnabled(true);
  tagged.SetActive(false);
  EXPECT_EQ(Camera::Main(scene), nullptr);

  // A camera that survives scene loads serves when the active scene has none.
  GameObject& lasting = engine.LastingScene().CreateObject("Kept");
  // The tagged object in the active scene is still inactive here, which is what makes the engine
  // overload look further.
  lasting.SetTag("MainCamera");
  auto& kept = lasting.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(engine), &kept);
}

}  // namespace
}  // namespace bw
