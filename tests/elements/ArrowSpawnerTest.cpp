/*
 * Runs arrow spawners inside level 7 and follows arrows from the pool, through their flight, and
 * back. The tests add an installer and a spawner to the level as JSON, then step the harness and
 * look at the result in two ways: Flying() lists the active arrows in the scene's pool group, and
 * ArrowPool() gives the pool's own counts. The pool starts with 10 arrows and grows when another
 * is needed while all are out. An arrow goes back when it meets a rect, a plank or the screen
 * border, but not when it hits the ball.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "elements/Arrow.h"
#include "elements/ArrowSpawnerInstaller.h"
#include "level-play/LevelHarness.h"
#include "pieces/DraggableItem.h"
#include "pieces/DraggableSpawner.h"
#include "platform/di/Context.h"
#include "platform/di/MemoryPool.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"

namespace bw::test {
namespace {

// Gives two scene objects joined by a comma, with no enclosing brackets, so a test can append
// further objects by starting them with a comma. The red sprite colour is the tint the arrows are
// expected to take on.
std::string Spawner(Vec2 at, float delay, float speed) {
  return R"({"name": "Arrows", "components": {"ArrowSpawnerInstaller": {}}},
    {"name": "Spawner", "prefab": "Elements/ArrowSpawner", "position": [)" +
         std::to_string(at.x) + ", " + std::to_string(at.y) +
         R"(], "components": {"SpriteRenderer": {"color": "#FF0000"}, "ArrowSpawner": {"spawnDelay": )" +
         std::to_string(delay) + R"(, "arrowVelocity": )" + std::to_string(speed) + "}}}";
}

// Lists arrows in child order, which need not be the order of firing. Without a pool group the
// list is empty. The tests keep these pointers after an arrow goes back, because returning it only
// deactivates the object.
std::vector<Arrow*> Flying(LevelHarness& level) {
  std::vector<Arrow*> out;
  GameObject* pool = level.app->GetEngine().ActiveScene()->Find(ArrowSpawnerInstaller::kGroupName);
  for (std::size_t i = 0; pool && i < pool->ChildCount(); ++i)
    if (pool->Child(i)->ActiveSelf()) out.push_back(pool->Child(i)->GetComponent<Arrow>());
  return out;
}

// Dereferences each step unchecked, so the level must already be loaded with an
// ArrowSpawnerInstaller in it.
di::MemoryPool<Arrow>& ArrowPool(LevelHarness& level) {
  return *level.app->GetEngine()
              .ActiveScene()
              ->GetSystem<di::Context>()
              ->TryResolve<Arrow::Factory>()
              ->Pool();
}

TEST(ArrowSpawner, AnArrowThatHitsTheBallCostsATryAndFliesOnTintedByItsSpawner) {
  LevelHarness level;
  // A stream of arrows across the ball's fall, below its platform.
  ASSERT_TRUE(level.Load("7", Spawner({-3, 2}, 0.2f, 6), 4));
  level.Frames(1);
  // The pool is filled before anything is fired; none is out yet because the first arrow waits for
  // the 0.2 s delay.
  EXPECT_EQ(ArrowPool(level).NumTotal(), 10u);
  EXPECT_EQ(ArrowPool(level).NumActive(), 0u);
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return level.game->Tries() == 2; }, 120));
  // One further frame gives a second charge for the same contact the chance to show.
  level.Frames(1);
  EXPECT_EQ(level.game->Tries(), 2) << "one arrow, one try";
  Arrow* hitter = nullptr;
  // Arrows follow each other 6 * 0.2 = 1.2 units apart, so the 1.4 units around the ball's fall at
  // x = 0 hold at least one of a steady stream.
  for (Arrow* arrow : Flying(level))
    if (std::fabs(arrow->GetTransform().Position().x) < 0.7f) hitter = arrow;
  ASSERT_NE(hitter, nullptr) << "the arrow that hit is still out";
  EXPECT_EQ(hitter->rectRenderer->color, (Color{1, 0, 0, 1})) << "white drawn, red spawner: a red arrow";
  EXPECT_EQ(hitter->triangleRenderer->color, (Color{1, 0, 0, 1}));
  float x = hitter->GetTransform().Position().x;
  // Five frames at 6 units a second make about half a unit, enough to tell a flying arrow from a
  // stopped one.
  level.Frames(5);
  EXPECT_TRUE(hitter->GetGameObject().ActiveSelf()) << "the ball does not stop the arrow";
  EXPECT_GT(hitter->GetTransform().Position().x, x);
  // The screen border takes it back, with its own colours.
  ASSERT_TRUE(level.FramesUntil([&] { return !hitter->GetGameObject().ActiveSelf(); }, 120));
  // The tint must come off on return, since the same arrow object is handed out again later.
  EXPECT_EQ(hitter->rectRenderer->color, Color::White());
  EXPECT_EQ(hitter->triangleRenderer->color, Color::White());
  // The next ball falls into the stream too.
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return level.game->Tries() == 3; }, 120));
}

TEST(ArrowSpawner, ArrowsStopAtRectsAndGoBackToThePool) {
  LevelHarness level;
  ASSERT_TRUE(
      level.Load("7", Spawner({-3, 2}, 0.5f, 6) + R"(, {"name": "Wall", "tag": "Rect", "position": [0, 2],
      "components": {"BoxCollider2D": {"size": [0.2, 2]}}})"));
  level.Frames(1);
  int returned = 0;
  // One arrow is followed at a time: the first one seen out, until it goes inactive, then the
  // next. `returned` counts only the arrows followed this way.
  Arrow* watched = nullptr;
  for (int frame = 0; frame < 300; ++frame) {
    level.Frames(1);
    for (Arrow* arrow : Flying(level)) {
      // The wall is 0.2 wide and centred on x = 0, so its near face is at -0.1 and an arrow
      // centred at 0 would already be inside it.
      EXPECT_LT(arrow->GetTransform().Position().x, 0.0f) << "no arrow gets past the wall";
      if (!watched) watched = arrow;
    }
    if (watched && !watched->GetGameObject().ActiveSelf()) {
      ++returned;
      EXPECT_EQ(watched->GetTransform().Parent()->GetGameObject().Name(), "ArrowPool");
      EXPECT_EQ(watched->rectRenderer->color, Color::White());
      EXPECT_EQ(watched->GetTransform().LocalScale(), (Vec2{1, 1}));
      watched = nullptr;
    }
  }
  // 300 frames are 5 s, time for about ten shots. The bound of 8 leaves room for the first delay
  // and for an arrow still in flight at the end.
  EXPECT_GE(returned, 8) << "about one arrow every half second";
  EXPECT_EQ(ArrowPool(level).NumTotal(), 10u) << "returned arrows are reused";
  EXPECT_EQ(level.game->Tries(), 1);
}

TEST(ArrowSpawner, FiresEverySpawnDelayAndTheFullPoolGrowsByOne) {
  LevelHarness level;
  // Slow arrows in open air: none comes back while eleven are fired.
  ASSERT_TRUE(level.Load("7", Spawner({-3, 0}, 0.25f, 0.1f)));
  std::vector<int> firedAt;
  std::size_t totalBeforeEleventh = 0;
  // A delay of 0.25 s is 15 frames at 60 a second, so eleven shots take about 165 frames and 200
  // is a limit with some slack.
  for (int frame = 1; frame <= 200 && firedAt.size() < 11; ++frame) {
    // Read before the step, so that it holds the pool's size from just before the shot that may
    // enlarge it.
    std::size_t before = ArrowPool(level).NumTotal();
    level.Frames(1);
    std::size_t out = ArrowPool(level).NumActive();
    // More arrows out than shots recorded means one was fired in this frame. This holds only
    // because no arrow comes back during the test.
    if (out > firedAt.size()) {
      firedAt.push_back(frame);
      if (out == 11) totalBeforeEleventh = before;
    }
  }
  ASSERT_EQ(firedAt.size(), 11u);
  EXPECT_EQ(totalBeforeEleventh, 10u);
  EXPECT_EQ(ArrowPool(level).NumTotal(), 11u) << "grows by one";
  // The cast truncates, so adding 0.5 rounds to the nearest whole step.
  int steps = static_cast<int>(0.25f / Time::kFixedDeltaTime + 0.5f);
  EXPECT_NEAR(firedAt[0], steps, 1) << "the first arrow waits one delay";
  for (std::size_t i = 1; i < firedAt.size(); ++i) EXPECT_NEAR(firedAt[i] - firedAt[i - 1], steps, 1) << i;
  for (Arrow* arrow : Flying(level)) {
    // Measured from a point 0.75 to the right of the spawner; no arrow may be found behind that
    // point.
    Vec2 v = (arrow->GetTransform().Position() - Vec2{-3 + 0.75f, 0});
    EXPECT_NEAR(v.y, 0.0f, 1e-4f) << "along the spawner's right axis";
    EXPECT_GE(v.x, 0.0f);
  }
}

// The player's planks are what shields the ball: an arrow that meets one, fixed or mobile,
// goes back to its pool, and the ball falling behind it is not hit.
TEST(ArrowSpawner, ThePlayersPlanksStopArrows) {
  for (EDraggableType kind : {EDraggableType::Rect, EDraggableType::MobileRect}) {
    SCOPED_TRACE(static_cast<int>(kind));
    LevelHarness level;
    // A stream across the ball's fall, as dense as a curtain.
    ASSERT_TRUE(level.Load("7", Spawner({-3, 2}, 0.2f, 6), 4));
    level.Frames(2);
    auto* spawner =
        level.app->GetEngine().ActiveScene()->GetSystem<di::Context>()->TryResolve<DraggableSpawner>();
    ASSERT_NE(spawner, nullptr);
    DraggableItem& plank = spawner->SpawnDraggable(kind);
    // The plank stands at the stream's height, between the spawner at x = -3 and the ball's fall
    // at x = 0.
    plank.GetTransform().SetPosition({-1.2f, 2});
    plank.GetTransform().SetRotation(90);
    plank.EnableItem(true);
    // Half a second lets the first arrows reach the plank before the ball starts to fall.
    level.Frames(30);
    level.game->StartGame();
    bool below = false;
    for (int frame = 0; frame < 150 && !below; ++frame) {
      level.Frames(1);
      for (Arrow* arrow : Flying(level))
        ASSERT_LT(arrow->GetTransform().Position().x, -1.2f) << "an arrow got past the plank";
      // The ball is looked up anew each frame, and a missing one just leaves `below` false. y = 0
      // lies 2 units under the stream, so the ball has passed it by then.
      GameObject* ball = level.Ball();
      below = ball && ball->GetTransform().Position().y < 0.0f;
    }
    EXPECT_TRUE(below) << "the ball fell past the stream";
    EXPECT_EQ(level.game->Tries(), 1) << "and no arrow touched it";
    EXPECT_EQ(ArrowPool(level).NumTotal(), 10u) << "stopped arrows are reused";
  }
}

// However a spawner is turned, its arrows fly head first: the arrow's own right axis (its
// tip, and the long side of its collider) points along its flight.
TEST(ArrowSpawner, ArrowsFlyHeadFirstWhicheverWayTheSpawnerIsTurned) {
  for (float degrees : {0.0f, 90.0f, 180.0f, -45.0f}) {
    SCOPED_TRACE(degrees);
    LevelHarness level;
    ASSERT_TRUE(
        level.Load("7", R"({"name": "Arrows", "components": {"ArrowSpawnerInstaller": {}}},
      {"name": "Spawner", "prefab": "Elements/ArrowSpawner", "position": [0, 0], "rotation": )" +
                            std::to_string(degrees) +
                            R"(, "components": {"ArrowSpawner": {"spawnDelay": 0.2, "arrowVelocity": 3}}})"));
    ASSERT_TRUE(level.FramesUntil([&] { return !Flying(level).empty(); }, 60));
    Arrow* arrow = Flying(level).front();
    Vec2 start = arrow->GetTransform().Position();
    level.Frames(10);
    Vec2 moved = arrow->GetTransform().Position() - start;
    Vec2 right = arrow->GetTransform().Right();
    // The cosine of the angle between flight and pointing: 1 is head first, 0 sideways, -1
    // backwards. With the spawner at 90 degrees the arrow moves along (0, 1); one still pointing
    // along (1, 0) would give 0. The division needs real movement, which ten frames at speed 3
    // provide, about 0.5 units.
    float along = (moved.x * right.x + moved.y * right.y) / std::sqrt(moved.x * moved.x + moved.y * moved.y);
    EXPECT_NEAR(along, 1.0f, 1e-3f) << "moved (" << moved.x << ", " << moved.y << "), points (" << right.x
                                    << ", " << right.y << ")";
  }
}

}  // namespace
}  // namespace bw::test
