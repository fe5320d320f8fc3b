/*
 * Plays real levels through LevelHarness to pin down how a GravityModifier redirects the physics
 * world's gravity when the ball passes through it. The tests build the modifier from a JSON
 * string, drop or throw the ball into it, and read PhysicsWorld's gravity frame by frame. Gravity
 * belongs to the whole world, not to the ball, so several tests record its starting value first
 * and demand it back after a lost try or the modifier's destruction. The start value must be read
 * before the run begins, or the comparison would be with an already turned gravity.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "elements/GravityModifier.h"
#include "level-play/LevelHarness.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace bw::test {
namespace {

PhysicsWorld& World(LevelHarness& level) {
  return *level.app->GetEngine().ActiveScene()->GetSystem<PhysicsWorld>();
}

// Rotation is in degrees, counter-clockwise, so 90 points the modifier's up axis left and -90
// points it right. The result has no trailing comma; a caller placing two modifiers joins them
// with one.
std::string Modifier(const std::string& name, Vec2 at, float rotation) {
  return R"({"name": ")" + name + R"(", "prefab": "Elements/GravityModifier", "position": [)" +
         std::to_string(at.x) + ", " + std::to_string(at.y) + R"(], "rotation": )" +
         std::to_string(rotation) + "}";
}

struct TurnCase {
  const char* name;
  float rotation;
  // The ball's velocity as it enters.
  Vec2 entering;
  Vec2 gravity;
  // Frames from the end of the entry's frame to the turn: none when the ball already moves along
  // the up axis (the turn comes at the update pass after the entry's physics step), else 0.1 s.
  int minFrames, maxFrames;
};

class GravityTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(GravityTurn, PullsAlongTheModifiersUpAxisWithTheStrengthOfTheGameGravity) {
  const TurnCase& c = GetParam();
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", Modifier("Modifier", {0, 2}, c.rotation)));
  auto* modifier = level.app->GetEngine().ActiveScene()->Find("Modifier")->GetComponent<GravityModifier>();
  const Vec2 start = World(level).Gravity();
  level.Frames(3);
  level.game->StartGame();
  GameObject* ball = FindBall(level);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  // Puts the ball 0.9 units short of the modifier's centre, on the line it will travel: entering
  // with {0, 5} starts it at (0, 1.1). The position depends on the direction only, not the speed.
  ball->GetTransform().SetPosition(Vec2{0, 2} - c.entering.Normalized() * 0.9f);
  rb->SetVelocity(c.entering);

  // GravityModified() marks the entry, which may come before the gravity itself turns; the loop
  // below measures that gap.
  ASSERT_TRUE(level.FramesUntil([&] { return modifier->GravityModified(); }, 30));
  int frames = 0;
  // If gravity never turns, the count stops at 30, beyond each case's maxFrames, so the test fails
  // instead of hanging.
  while (World(level).Gravity() == start && frames < 30) {
    level.Frames(1);
    ++frames;
  }
  EXPECT_GE(frames, c.minFrames);
  EXPECT_LE(frames, c.maxFrames);
  EXPECT_NEAR(World(level).Gravity().x, c.gravity.x, 1e-4f);
  EXPECT_NEAR(World(level).Gravity().y, c.gravity.y, 1e-4f);
}

// The slanted cases bracket the tolerance for a ball already moving along the up axis: {2, 5} is
// about 22 degrees off it and turns at once, {3, 5} is about 31 degrees off and must wait. At 60
// frames a second the 0.1 s wait is 6 frames, with one frame allowed either way.
INSTANTIATE_TEST_SUITE_P(GravityModifier, GravityTurn,
                         ::testing::Values(TurnCase{"UprightBallRising", 0, {0, 5}, {0, 9.81f}, 0, 0},
                                           TurnCase{"UprightBallNearlyRising", 0, {2, 5}, {0, 9.81f}, 0, 0},
                                           TurnCase{"UprightBallRisingAtASlant", 0, {3, 5}, {0, 9.81f}, 5, 7},
                                           TurnCase{"UprightBallFalling", 0, {0, -5}, {0, 9.81f}, 5, 7},
                                           TurnCase{"TurnedLeftBallFalling", 90, {0, -5}, {-9.81f, 0}, 5, 7},
                                           TurnCase{
                                               "TurnedLeftBallMovingLeft", 90, {-5, 0}, {-9.81f, 0}, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GravityModifier, TheLevelsGravityComesBackAfterALostTryEvenWhenTwoModifiersActed) {
  LevelHarness level;
  // Gravity turned left by the first pulls the ball from x = 0 towards the second at x = -2.5,
  // whose up axis points right.
  ASSERT_TRUE(level.Load("7", Modifier("Left", {0, 3}, 90) + ",\n" + Modifier("Right", {-2.5f, 3}, -90)));
  const Vec2 start = World(level).Gravity();
  level.Frames(3);
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return World(level).Gravity().x < -1; }, 120))
      << "the first turns it left";
  ASSERT_TRUE(level.FramesUntil([&] { return World(level).Gravity().x > 1; }, 120))
      << "the second turns it back";
  level.game->ObstacleHit();
  // No frame runs after ObstacleHit, so the gravity must be back within that call. It must equal
  // the level's own value, not the leftward one in force when the second modifier was entered.
  EXPECT_EQ(World(level).Gravity(), start);
  level.Frames(60);
  EXPECT_EQ(World(level).Gravity(), start) << "the fresh ball waits under the level's own gravity";
  EXPECT_LT(FindBall(level)->GetComponent<Rigidbody2D>()->Velocity().Length(), 0.01f);
}

TEST(GravityModifier, ATurnedGravityEndsWithTheModifier) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", Modifier("Modifier", {0, 3}, 90)));
  GameObject* modifier = level.app->GetEngine().ActiveScene()->Find("Modifier");
  const Vec2 start = World(level).Gravity();
  level.Frames(3);
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return World(level).Gravity() != start; }, 120));
  GameObject::Destroy(*modifier);
  // The gravity is checked one frame after Destroy, so it need not come back inside the call
  // itself.
  level.Frames(1);
  EXPECT_EQ(World(level).Gravity(), start);
}

TEST(GravityModifier, ABallEnteringItBeforeTheRunChangesNothing) {
  LevelHarness level;
  // Around the ball's place on the launch platform: the waiting ball is inside from the start.
  ASSERT_TRUE(level.Load("7", Modifier("Modifier", {0, 6.7f}, 90)));
  auto* modifier = level.app->GetEngine().ActiveScene()->Find("Modifier")->GetComponent<GravityModifier>();
  const Vec2 start = World(level).Gravity();
  // The entry during the wait must neither act at once nor be remembered and applied when the run
  // starts, which is why the flag is checked on both sides of StartGame.
  level.Frames(30);
  EXPECT_FALSE(modifier->GravityModified());
  level.game->StartGame();
  level.Frames(60);
  EXPECT_FALSE(modifier->GravityModified());
  EXPECT_EQ(World(level).Gravity(), start);
}

TEST(GravityModifier, TheTestLevelIsSolvedByFallingSidewaysIntoTheGoal) {
  LevelHarness level({"Splash", "Home", "LevelSelection", "TestGravityModifier"});
  ASSERT_TRUE(level.app->LoadScene("TestGravityModifier"));
  // The scene is loaded through the app instead of level.Load, so the harness's game pointer is
  // set by hand before StartGame and Tries use it.
  level.game = level.app->GetEngine().ActiveScene()->Find("Shell/GameManager")->GetComponent<GameManager>();
  level.Frames(3);
  level.game->StartGame();
  ASSERT_TRUE(
      level.FramesUntil([&] { return Contains(level.Save().CompletedLevels, "TestGravityModifier"); }, 600));
  EXPECT_EQ(level.game->Tries(), 1);
}

}  // namespace
}  // namespace bw::test
