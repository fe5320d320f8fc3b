/*
 * Loads level 7 at several screen shapes and checks that the board stays the same while only the
 * margin around it changes. One test compares what the camera sees with the design rectangle, one
 * places the ball near each edge and counts tries, and one opens and closes the shop and measures
 * where its panel rests. A new harness is built for each shape, and for each ball case too, so
 * every check starts from a freshly loaded level.
 */
#include <gtest/gtest.h>

#include "../level-play/LevelHarness.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "skins/BallSelectionManager.h"
#include "tutorial/SceneSearch.h"

namespace bw {
namespace {

using test::LevelHarness;

struct Shape {
  const char* name;
  int width;
  int height;
};

// The reference phone, a 20:9 phone, a 3:4 tablet and a landscape desktop window.
constexpr Shape kShapes[] = {{"1080x1920", 1080, 1920},
                             {"1080x2400", 1080, 2400},
                             {"1536x2048", 1536, 2048},
                             {"1920x1080", 1920, 1080}};

TEST(BoardFrame, TheCameraShowsTheWholeBoardOnEveryShape) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    LevelHarness level({"7"}, shape.width, shape.height);
    ASSERT_TRUE(level.Load("7", ""));
    level.Frames(1);
    Camera* camera = Camera::Main(*level.app->GetEngine().ActiveScene());
    ASSERT_NE(camera, nullptr);
    Rect seen = camera->VisibleWorldRect();
    Rect board = camera->DesignWorldRect();
    EXPECT_EQ(board, (Rect{-4.5f, -8.0f, 9.0f, 16.0f})) << "the board is the same everywhere";
    // A 1080x2400 screen that fits the board's width of 9 units shows 9 * 2400 / 1080 = 20 units
    // of height, 4 more than the board. The landscape window fits the height instead and shows
    // extra width.
    EXPECT_LE(seen.x, board.x);
    EXPECT_GE(seen.XMax(), board.XMax());
    EXPECT_LE(seen.y, board.y);
    EXPECT_GE(seen.YMax(), board.YMax());
    // One side fits exactly; the other shows margin.
    EXPECT_TRUE(seen.width == board.width || seen.height == board.height);
  }
}

// A ball sent from `from` at `velocity` without gravity: lost on crossing the board's edge, in
// play while it stays within, whatever the screen shows beyond.
TEST(BoardFrame, TheBallIsLostAtTheBoardsEdgesOnEveryShape) {
  const struct {
    const char* name;
    Vec2 from;
    Vec2 velocity;
    bool lost;
  } cases[] = {
      {"crossing x = 4.5", {4.0f, 0.0f}, {3.0f, 0.0f}, true},
      {"crossing x = -4.5", {-4.0f, 0.0f}, {-3.0f, 0.0f}, true},
      {"crossing y = 8", {0.0f, 7.4f}, {0.0f, 3.0f}, true},
      {"crossing y = -8", {0.0f, -7.4f}, {0.0f, -3.0f}, true},
      {"resting at x = 4.2", {4.2f, 0.0f}, {0.0f, 0.0f}, false},
      {"resting at y = 7.7", {0.0f, 7.7f}, {0.0f, 0.0f}, false},
  };
  for (const Shape& shape : kShapes) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(shape.name) + ", " + c.name);
      LevelHarness level({"7"}, shape.width, shape.height);
      ASSERT_TRUE(level.Load("7", ""));
      level.Frames(2);
      GameObject* ball = level.Ball();
      ASSERT_NE(ball, nullptr);
      auto* body = ball->GetComponent<Rigidbody2D>();
      ASSERT_NE(body, nullptr);
      // With gravity off, the velocity set below is the only motion: a resting case stays put and
      // a crossing case moves along one axis.
      body->SetGravityScale(0.0f);
      ball->GetTransform().SetPosition(c.from);
      body->SetVelocity(c.velocity);
      // At 60 frames a second this is 0.75 s. A speed of 3 covers 2.25 units in that time, well
      // past the 0.5 or 0.6 left to the edge.
      level.Frames(45);
      // The count starts at 1 and goes up when a ball is lost.
      EXPECT_EQ(level.game->Tries(), c.lost ? 2 : 1);
    }
  }
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// The closed shop stays wholly off the screen,
// however tall or wide it is.
TEST(BoardFrame, PanelsThatSlideInRestOffTheScreenOnEveryShape) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    LevelHarness level({"7"}, shape.width, shape.height);
    ASSERT_TRUE(level.Load("7", ""));
    level.Frames(3);
    // The shop is found in the lasting scene, not in the active scene that holds the level's
    // camera.
    auto* shop = FindInScene<BallSelectionManager>(&level.app->GetEngine().LastingScene());
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->ballSelectionPanel, nullptr);
    Canvas* canvas = shop->ballSelectionPanel->GetCanvas();
    ASSERT_NE(canvas, nullptr);
    // The panel's upper edge is the canvas height plus the y offset, so on a canvas 1920 high the
    // offset must be -1920 or lower.
    EXPECT_LE(canvas->Size().y + shop->PanelOffsets().y, 0.0f) << "its upper edge is below the screen";
    shop->Show();
    level.Frames(30);
    shop->Hide();
    level.Frames(30);
    EXPECT_LE(canvas->Size().y + shop->PanelOffsets().y, 0.0f) << "and goes back there";
  }
}

}  // namespace
}  // namespace bw
