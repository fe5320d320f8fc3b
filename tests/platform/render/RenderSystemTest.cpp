/*
 * Runs small scenes through whole engine frames and checks what the render system leaves behind:
 * the draw list, the visibility flags of the sprite renderers and the pixel size the cameras
 * report. The fixture supplies a scene with a main camera; a test adds renderers, calls
 * engine.RunFrames and then reads the list and the flags. Both describe the last frame run, so a
 * change to a renderer needs another frame before its effect shows. No test here looks at pixels:
 * the one offscreen backend is attached only to see that the list is built for it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/Backends.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {
namespace {

/// A started scene with a main camera at the origin (9 × 16 units on a 540 × 960 screen) and a
/// render system without a backend, as in a headless run.
struct Board : ::testing::Test {
  Engine engine;
  // Built from the engine, so it must stay declared after it: members are constructed in this
  // order and destroyed in reverse.
  RenderSystem render{engine};
  // Borrowed: the engine takes the scene over in SetUp, and the camera belongs to an object of
  // that scene.
  Scene* scene = nullptr;
  Camera* camera = nullptr;

  void SetUp() override {
    render.SetScreenSize({540, 960});
    scene = &engine.SetActiveScene(std::make_unique<Scene>("Board"));
    GameObject& cameraObject = scene->CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<Camera>();
    scene->StartScene();
  }

  // With `in` left null the object goes into the board's own scene. The scene is already running
  // when a test calls this, so the renderer is picked up by the next frame.
  SpriteRenderer& Square(const std::string& name, Vec2 position, int order = 0, Scene* in = nullptr) {
    GameObject& object = (in ? *in : *scene).CreateObject(name);
    object.GetTransform().SetLocalPosition(position);
    auto& r = object.AddComponent<SpriteRenderer>();
    r.shape = EShape::Rect;
    r.sortingOrder = order;
    return r;
  }

  /// The names of the objects in the draw list, in drawing order.
  std::vector<std::string> Drawn(const std::vector<SpriteRenderer*>& renderers) const {
    // Items are matched to renderers by creation order, and the outer loop walks the list, so the
    // names come out in drawing order whatever the order of `renderers`. An item of a renderer
    // that was not passed in is left out without a word.
    std::vector<std::string> names;
    for (const DrawItem& item : render.List().Items()) {
      for (SpriteRenderer* r : renderers)
        if (r->CreationOrder() == item.creationOrder) names.push_back(r->GetGameObject().Name());
    }
    return names;
  }
};

TEST_F(Board, DrawsBySortingOrderThenCreationOrder) {
  std::vector<SpriteRenderer*> all{&Square("A", {0, 0}, 2), &Square("B", {0, 0}, 0), &Square("C", {0, 0}, -1),
                                   &Square("D", {0, 0}, 0), &Square("E", {0, 0}, 2)};
  // Objects that survive scene loads take part in the same order.
  all.push_back(&Square("Kept", {0, 0}, 0, &engine.LastingScene()));
  engine.RunFrames(1);
  // C has order -1 and comes first; B, D and Kept share 0 and keep the order they were made in; A
  // and E follow with 2.
  EXPECT_EQ(Drawn(all), (std::vector<std::string>{"C", "B", "D", "Kept", "A", "E"}));

  // Changing an order takes effect in the next frame.
  all[2]->sortingOrder = 5;
  engine.RunFrames(1);
  // C went from -1 to 5, past the 2 of A and E, so it moves from first to last and the others keep
  // their places.
  EXPECT_EQ(Drawn(all), (std::vector<std::string>{"B", "D", "Kept", "A", "E", "C"}));
}

TEST_F(Board, OnlyLiveEnabledRenderersWithSomethingToDrawAreDrawn) {
  auto& shown = Square("Shown", {0, 0});
  auto& disabled = Square("Disabled", {0, 0});
  auto& empty = Square("Empty", {0, 0});
  empty.shape = EShape::None;
  GameObject& parent = scene->CreateObject("Hidden Parent");
  GameObject& child = parent.CreateChild("Child");
  auto& underInactive = child.AddComponent<SpriteRenderer>();
  underInactive.shape = EShape::Circle;
  // One unit wide about x = 6, it covers 5.5 to 6.5, wholly past the board's edge at 4.5.
  auto& offBoard = Square("Off Board", {6, 0});

  // This frame runs while everything is still enabled and active, which is what lets
  // HasBeenVisible differ from IsVisible below.
  engine.RunFrames(1);
  disabled.SetEnabled(false);
  // The child itself stays active; switching off its parent alone must be enough to hide it.
  parent.SetActive(false);
  engine.RunFrames(1);

  EXPECT_EQ(Drawn({&shown, &disabled, &empty, &underInactive, &offBoard}), std::vector<std::string>{"Shown"});
  EXPECT_TRUE(shown.IsVisible());
  EXPECT_FALSE(disabled.IsVisible());
  EXPECT_FALSE(underInactive.IsVisible());
  EXPECT_FALSE(empty.IsVisible());
  EXPECT_FALSE(offBoard.IsVisible());
  // Both were on screen in the first frame and remember it.
  EXPECT_TRUE(disabled.HasBeenVisible());
  EXPECT_TRUE(underInactive.HasBeenVisible());
  EXPECT_FALSE(offBoard.HasBeenVisible());
}

TEST_F(Board, VisibilityFollowsTheRendererAcrossTheScreenEdge) {
  // The board is 9 units wide: x in [-4.5, 4.5]. The square is 1 unit wide.
  auto& ball = Square("Ball", {-7, 0});
  engine.RunFrames(1);
  // At x = -7 the square covers -7.5 to -6.5, so the first frame leaves it unseen and the history
  // flag starts out false.
  EXPECT_FALSE(ball.IsVisible());
  EXPECT_FALSE(ball.HasBeenVisible());

  // At -4.8 the square covers -5.3 to -4.3 and still overlaps the edge at -4.5; at -5.2 it ends at
  // -4.7 and is gone. The last step brings it back.
  struct Step {
    float x;
    bool visible;
  } steps[] = {{0, true}, {-4.8f, true} /* centre off screen, edge still on it */, {-5.2f, false}, {3, true}};
  for (const Step& step : steps) {
    bool before = ball.IsVisible();
    ball.GetTransform().SetLocalPosition({step.x, 0});
    // What a camera saw is known once the frame has been built.
    EXPECT_EQ(ball.IsVisible(), before);
    engine.RunFrames(1);
    EXPECT_EQ(ball.IsVisible(), step.visible) << "x = " << step.x;
    // Holds for the unseen step too: the first step put the ball on screen, and the flag does not
    // fall back.
    EXPECT_TRUE(ball.HasBeenVisible());
  }
}

TEST_F(Board, AnyCameraMakesARendererVisibleButOnlyTheMainCameraDrawsIt) {
  GameObject& second = scene->CreateObject("Side Camera");
  second.GetTransform().SetLocalPosition({20, 0});
  // Left untagged, so it is not the main camera. With the same default view as the main one it
  // covers x from 15.5 to 24.5, where only the far square lies.
  second.AddComponent<Camera>();
  auto& farAway = Square("Far", {20, 0});
  auto& nearby = Square("Near", {0, 0});
  engine.RunFrames(1);

  EXPECT_TRUE(farAway.IsVisible());
  EXPECT_TRUE(nearby.IsVisible());
  EXPECT_EQ(Drawn({&farAway, &nearby}), std::vector<std::string>{"Near"});

  // The side camera was the only one that saw the far square, so without it the square's flag must
  // drop in the next frame.
  second.SetActive(false);
  engine.RunFrames(1);
  EXPECT_FALSE(farAway.IsVisible());
}

TEST_F(Board, WithoutAMainCameraNothingIsDrawnAndOnlyOtherCamerasSee) {
  auto& square = Square("Square", {0, 0});
  // The main camera is found by its tag. Taking the tag away leaves the camera working, only no
  // longer the one that fills the draw list.
  camera->GetGameObject().SetTag("Untagged");
  engine.RunFrames(1);
  EXPECT_TRUE(render.List().Empty());
  EXPECT_TRUE(square.IsVisible());  // the untagged camera still looks at it

  camera->SetEnabled(false);
  engine.RunFrames(1);
  EXPECT_FALSE(square.IsVisible());
}

TEST_F(Board, ARunThatNeverDrawsBuildsNoListButSeesTheSame) {
  auto& onBoard = Square("On Board", {0, 0});
  auto& offBoard = Square("Off Board", {6, 0});
  // Turns off the list for runs without a backend. Visibility must still be worked out, since game
  // code can read it in such a run.
  render.SetHeadlessDrawList(false);
  engine.RunFrames(1);
  EXPECT_TRUE(render.List().Empty());
  EXPECT_TRUE(onBoard.IsVisible());
  EXPECT_TRUE(onBoard.HasBeenVisible());
  EXPECT_FALSE(offBoard.IsVisible());

  // Something that can draw always gets the list.
  std::string error;
  auto backend = Backends::CreateOffscreen(540, 960, &error);
  ASSERT_NE(backend, nullptr) << error;
  render.SetBackend(backend.get());
  engine.RunFrames(1);
  EXPECT_EQ(Drawn({&onBoard, &offBoard}), std::vector<std::string>{"On Board"});
  // Detached before the local backend is destroyed at the end of the test. With the headless list
  // still off, the list must also become empty again instead of keeping the last frame's items.
  render.SetBackend(nullptr);
  engine.RunFrames(1);
  EXPECT_TRUE(render.List().Empty());
  render.SetHeadlessDrawList(true);
  engine.RunFrames(1);
  EXPECT_EQ(Drawn({&onBoard, &offBoard}), std::vector<std::string>{"On Board"});
}

TEST_F(Board, CamerasKnowTheScreenSizeFromTheirFirstCall) {
  struct ScreenReader : Component {
    // Stays 0 when Awake finds no main camera, so the 720 expected below also proves that the
    // camera was found.
    int widthAtAwake = 0;
    void Awake() override {
      if (Camera* main = Camera::Main(*GetScene())) widthAtAwake = main->PixelWidth();
    }
  };
  // Differs from the fixture's 540 × 960 in both directions, so a size left over from SetUp cannot
  // pass.
  render.SetScreenSize({720, 1280});
  // The new scene takes the board's place, so the fixture's `scene` and `camera` are not used from
  // here on.
  Scene& next = engine.SetActiveScene(std::make_unique<Scene>("Next"));
  GameObject& cameraObject = next.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  auto& nextCamera = cameraObject.AddComponent<Camera>();
  auto& reader = next.CreateObject("Reader").AddComponent<ScreenReader>();
  // Called once the camera is in the scene and before StartScene. No frame is run in this test, so
  // the size cannot have come from one.
  render.PrepareScene(next);
  next.StartScene();

  EXPECT_EQ(reader.widthAtAwake, 720);
  EXPECT_EQ(nextCamera.PixelHeight(), 1280);
}

TEST_F(Board, ItemsCarryThePoseTintAndMirroring) {
  GameObject& parent = scene->CreateObject("Mirror");
  parent.GetTransform().SetLocalScale({-1, 1});
  GameObject& object = parent.CreateChild("Bar");
  object.GetTransform().SetLocalPose({1, 2}, 90, {2, 1});
  auto& bar = object.AddComponent<SpriteRenderer>();
  bar.shape = EShape::Rect;
  bar.shapeSize = {1, 0.5f};
  bar.color = {1, 0.5f, 0, 0.25f};
  engine.RunFrames(1);

  ASSERT_EQ(render.List().Size(), 1u);
  const DrawItem& item = render.List().Items()[0];
  EXPECT_EQ(item.color, bar.color);
  // Local corners (-0.5, 0.25), (0.5, 0.25), (0.5, -0.25), (-0.5, -0.25) after scale (2, 1), a
  // quarter turn, the move to (1, 2) and the parent's mirror.
  Vec2 expected[4] = {{-0.75f, 1}, {-0.75f, 3}, {-1.25f, 3}, {-1.25f, 1}};
  // The first corner traced: (-0.5, 0.25) scales to (-1, 0.25), turns to (-0.25, -1), moves to
  // (0.75, 1) and mirrors to (-0.75, 1). The order of corners is checked as well, as the mirror
  // must not reshuffle them.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(item.corners[i].x, expected[i].x, 1e-4f) << "corner " << i;
    EXPECT_NEAR(item.corners[i].y, expected[i].y, 1e-4f) << "corner " << i;
  }
  // The box round those corners: x from -1.25 to -0.75 and y from 1 to 3.
  Rect bounds = bar.WorldBounds();
  EXPECT_NEAR(bounds.x, -1.25f, 1e-4f);
  EXPECT_NEAR(bounds.y, 1, 1e-4f);
  EXPECT_NEAR(bounds.width, 0.5f, 1e-4f);
  EXPECT_NEAR(bounds.height, 2, 1e-4f);
}

// A picture that did not change is not placed again; each change below must still move it.
// After every change the drawn corners are those of a renderer made afresh in the same state.
TEST_F(Board, ItemsFollowEveryChangeOfPoseMirrorShapeAndSprite) {
  GameObject& parent = scene->CreateObject("Arm");
  GameObject& object = parent.CreateChild("Hand");
  auto& hand = object.AddComponent<SpriteRenderer>();
  hand.shape = EShape::Rect;
  // At 100 pixels a unit the wide picture is 0.6 × 0.2 units, and its pivot at a fifth of the
  // width puts its local x between -0.12 and 0.48. The tall one keeps the default density and
  // centred pivot, so changing pictures changes size and pivot together.
  auto wide =
      std::make_shared<const Sprite>("Wide", std::make_shared<const Image>(60, 20), 100.0f, Vec2{0.2f, 0.5f});
  auto tall = std::make_shared<const Sprite>("Tall", std::make_shared<const Image>(10, 40));
  // The changes add up: each is applied on top of those before it, so the later ones run with a
  // moved, turned and stretched pose and both flips set.
  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"nothing", [] {}},
      {"it moves",
       [&] {
         object.GetTransform().SetLocalPosition({0.5f, -1});
       }},
      {"its parent moves",
       [&] {
         parent.GetTransform().SetLocalPosition({1, 1});
       }},
      {"its parent turns", [&] { parent.GetTransform().SetLocalRotation(30); }},
      {"it grows",
       [&] {
         object.GetTransform().SetLocalScale({2, 1});
       }},
      {"its shape grows",
       [&] {
         hand.shapeSize = {1.5f, 0.5f};
       }},
      {"it mirrors", [&] { hand.flipX = true; }},
      {"it turns upside down", [&] { hand.flipY = true; }},
      {"it gets a picture", [&] { hand.sprite = wide; }},
      {"the picture changes", [&] { hand.sprite = tall; }},
      {"the picture goes", [&] { hand.sprite = nullptr; }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    engine.RunFrames(1);
    // Made after the frame has run, so it is not in the list under test. Its corners are asked for
    // directly and need no frame of their own.
    GameObject& freshParent = scene->CreateObject("Fresh arm");
    const Transform& p = parent.GetTransform();
    freshParent.GetTransform().SetLocalPose(p.LocalPosition(), p.LocalRotation(), p.LocalScale());
    GameObject& freshObject = freshParent.CreateChild("Fresh hand");
    const Transform& t = object.GetTransform();
    freshObject.GetTransform().SetLocalPose(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    auto& fresh = freshObject.AddComponent<SpriteRenderer>();
    fresh.shape = hand.shape;
    fresh.shapeSize = hand.shapeSize;
    fresh.flipX = hand.flipX;
    fresh.flipY = hand.flipY;
    fresh.sprite = hand.sprite;
    const std::array<Vec2, 4> expected = fresh.WorldCorners();

    ASSERT_EQ(render.List().Size(), 1u);
    const DrawItem& item = render.List().Items()[0];
    // Compared exactly: the placed item and the fresh renderer start from the same values, so even
    // a rounding difference would mean they were worked out differently.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(item.corners[i], expected[i]) << "corner " << i;
    Rect bounds = hand.WorldBounds();
    EXPECT_EQ(bounds.x, std::min({expected[0].x, expected[1].x, expected[2].x, expected[3].x}));
    EXPECT_FLOAT_EQ(bounds.YMax(), std::max({expected[0].y, expected[1].y, expected[2].y, expected[3].y}));
    GameObject::Destroy(freshParent);  // gone before the next frame's list is built
  }
}

}  // namespace
}  // namespace bw
