/*
 * Follows a ball through a Launcher's whole cycle: caught as a child of the barrel, held kinematic
 * at the centre, turned with the barrel, fired, and released once it leaves. The tests tell these
 * stages apart by the ball's parent, its kinematic flag and its gravity scale, so they wait for
 * them in that order. They also cover mirroring, the prefab kinds, a try lost in mid-turn, a catch
 * before the run, and a second crossing of the centre.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ball/Ball.h"
#include "elements/Launcher.h"
#include "level-play/LevelHarness.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PointEffector2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace bw::test {
namespace {

// Below the level shell's platform (ball at (0, 6.7)), so the dropped ball falls into it. The
// barrel starts at 300 degrees: the short way to 25 degrees crosses 0 instead of going back.
const std::string kLauncher = R"({"name": "Launcher", "prefab": "Elements/Launcher45", "position": [0, 3],
    "components": {"Launcher": {"rotationAngle": 25}}, "overrides": {"Barrel": {"rotation": 300}}})";

// The same direction in [0, 360): a short-way turn from 300 to 25 ends at 385.
float Wrapped(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

// How far the barrel's angle is outside the short arc from 300 through 0 to 25 degrees.
float OutsideShortArc(float degrees) {
  // Brings the angle into one turn first, since a turn from 300 may count on past 360: 385 becomes
  // 25, and -60 would become 300.
  float a = Wrapped(degrees);
  // The allowed arc runs through 0, so it is two ranges joined by "or". The small margin takes in
  // rounding, letting the caller compare the worst detour with exactly 0.
  if (a >= 300.0f - 1e-3f || a <= 25.0f + 1e-3f) return 0.0f;
  // Distance to the nearer end of the arc: 200 degrees is 175 past 25 but 100 short of 300, giving
  // 100.
  return std::min(a - 25.0f, 300.0f - a);
}

struct FireCase {
  const char* name;
  bool reversed;
  float expectedSignX;
};

class LauncherFires : public ::testing::TestWithParam<FireCase> {};

TEST_P(LauncherFires, CatchesHoldsTurnsTheShortWayAndFiresAlongTheBarrelOverOneStep) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", kLauncher));
  GameObject* root = level.app->GetEngine().ActiveScene()->Find("Launcher");
  auto* launcher = root->GetComponent<Launcher>();
  Transform& barrel = *launcher->body;
  // Mirroring comes before the run. It leaves the barrel's local angle alone, as both cases must
  // end at 25 degrees; only the sign of the shot's x changes.
  if (GetParam().reversed) launcher->Reverse();
  level.Frames(3);
  level.game->StartGame();

  // Being caught and being held are separate stages: the ball becomes the barrel's child first and
  // turns kinematic only on reaching the centre. The ball is looked up afresh on each check.
  ASSERT_TRUE(level.FramesUntil([&] { return FindBall(level)->GetTransform().Parent() == &barrel; }, 120));
  GameObject* ball = FindBall(level);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  EXPECT_FALSE(ball->GetComponent<Ball>()->ImmobileCheckEnabled());

  ASSERT_TRUE(level.FramesUntil([&] { return rb->IsKinematic(); }, 30)) << "the centre holds the ball";
  EXPECT_EQ(rb->Velocity(), Vec2{});
  EXPECT_EQ(rb->gravityScale, 0.0f);
  EXPECT_FALSE(launcher->pointEffector->Enabled());

  float worstDetour = 0.0f;
  ASSERT_TRUE(level.FramesUntil(
      [&] {
        // The predicate also samples the barrel while waiting, so a wrong-way swing is noticed
        // even though the final angle would be right.
        worstDetour = std::max(worstDetour, OutsideShortArc(barrel.LocalRotation()));
        return !rb->IsKinematic();
      },
      90));
  EXPECT_EQ(worstDetour, 0.0f) << "the barrel turns the short way";
  EXPECT_NEAR(Wrapped(barrel.LocalRotation()), 25.0f, 1e-3f);
  EXPECT_EQ(ball->GetTransform().Parent(), &barrel) << "fired from inside the barrel";

  level.Frames(1);
  // The shot is a force of 350 acting for one 1/60 s step, so the speed is 350 / 60, about 5.83,
  // divided by the mass. With gravityScale still 0, gravity adds nothing to it. A force kept on
  // for a second step would double the speed and fail here.
  float speed = 350.0f * (1.0f / 60.0f) / rb->Mass();
  Vec2 barrelAxis = math::Rotate({1, 0}, 25.0f);
  EXPECT_NEAR(rb->Velocity().x, GetParam().expectedSignX * barrelAxis.x * speed, 1e-3f);
  EXPECT_NEAR(rb->Velocity().y, barrelAxis.y * speed, 1e-3f) << "the mirror image keeps the height";

  // Leaving the barrel undoes the catch: parent, gravity scale, the effector's pull and the
  // immobility check all come back, and only then.
  ASSERT_TRUE(level.FramesUntil([&] { return ball->GetTransform().Parent() == nullptr; }, 60)) << "released";
  EXPECT_EQ(rb->gravityScale, 1.0f);
  EXPECT_TRUE(launcher->pointEffector->Enabled());
  EXPECT_TRUE(ball->GetComponent<Ball>()->ImmobileCheckEnabled());
}

INSTANTIATE_TEST_SUITE_P(Launcher, LauncherFires,
                         ::testing::Values(FireCase{"AsPlaced", false, 1.0f},
                                           FireCase{"Mirrored", true, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class LauncherKinds : public ::testing::TestWithParam<std::pair<const char*, float>> {};

TEST_P(LauncherKinds, EachKindFiresAtTheAngleOnItsGauge) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", std::string(R"({"name": "Launcher", "prefab": "Elements/)") + GetParam().first +
                                  R"(", "position": [0, 3]})"));
  level.Frames(3);
  level.game->StartGame();
  GameObject* ball = FindBall(level);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  ASSERT_TRUE(level.FramesUntil([&] { return rb->IsKinematic(); }, 120)) << "held";
  ASSERT_TRUE(level.FramesUntil([&] { return !rb->IsKinematic(); }, 90)) << "fired";
  // The velocity is read one frame after the ball stops being kinematic, because the firing force
  // needs a physics step to show.
  level.Frames(1);
  Vec2 v = rb->Velocity();
  EXPECT_NEAR(std::atan2(v.y, v.x) * 180.0f / 3.14159265f, GetParam().second, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Launcher, LauncherKinds,
                         ::testing::Values(std::make_pair("Launcher25", 25.0f),
                                           std::make_pair("Launcher45", 45.0f),
                                           std::make_pair("Launcher90", 90.0f)),
                         [](const auto& info) { return std::string(info.param.first); });

TEST(Launcher, ALostTryDuringTheTurnEndsItTurnedFiresNothingAndGivesThePullBack) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", kLauncher));
  auto* launcher = level.app->GetEngine().ActiveScene()->Find("Launcher")->GetComponent<Launcher>();
  Transform& barrel = *launcher->body;
  level.Frames(3);
  level.game->StartGame();
  // Stops at the first sign of turning, so the try is lost while most of the turn is still to
  // come.
  ASSERT_TRUE(level.FramesUntil([&] { return barrel.LocalRotation() != 300.0f; }, 200)) << "turning";
  ASSERT_FALSE(launcher->pointEffector->Enabled());

  level.game->ObstacleHit();
  // Read with no frame in between: losing the try must jump the barrel to its final angle within
  // the call.
  EXPECT_NEAR(Wrapped(barrel.LocalRotation()), 25.0f, 1e-3f) << "the turn ends at once, and is not undone";
  EXPECT_TRUE(launcher->pointEffector->Enabled());
  // Looked up again after the loss, because a fresh ball takes the lost one's place.
  GameObject* ball = FindBall(level);
  EXPECT_NE(ball->GetTransform().Parent(), &barrel);
  // Half a second gives a shot left pending from the lost try time to show itself as movement.
  level.Frames(30);
  EXPECT_NEAR(ball->GetTransform().Position().y, 6.7f, 0.05f) << "the fresh ball waits on its platform";
  EXPECT_LT(ball->GetComponent<Rigidbody2D>()->Velocity().Length(), 0.01f) << "nothing was fired";
}

TEST(Launcher, TheTestLevelIsSolvedByFiringTheBallIntoTheGoal) {
  LevelHarness level({"Splash", "Home", "LevelSelection", "TestLauncher"});
  ASSERT_TRUE(level.app->LoadScene("TestLauncher"));
  level.game = level.app->GetEngine().ActiveScene()->Find("Shell/GameManager")->GetComponent<GameManager>();
  level.Frames(3);
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return Contains(level.Save().CompletedLevels, "TestLauncher"); }, 600));
  EXPECT_EQ(level.game->Tries(), 1);
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// A launcher put around the waiting ball catches it before the run: it turns with the barrel,
// but goes only when the player starts the run.
TEST(Launcher, ABallCaughtBeforeTheRunIsTurnedButFiredOnlyWhenTheRunStarts) {
  LevelHarness level;
  ASSERT_TRUE(
      level.Load("7", R"({"name": "Launcher", "prefab": "Elements/Launcher45", "position": [0, 6.2]})"));
  auto* launcher = level.app->GetEngine().ActiveScene()->Find("Launcher")->GetComponent<Launcher>();
  Transform& barrel = *launcher->body;
  level.Frames(3);
  GameObject* ball = FindBall(level);
  ASSERT_NE(ball, nullptr);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  // The turning barrel rolls the ball about a little on the closed platform; a shot would
  // send it up and away.
  EXPECT_FALSE(level.FramesUntil(
      [&] {
        // Leaving this small box counts as a shot. The wait is expected to fail, so it runs its
        // full 150 frames, which also gives the barrel time to finish turning.
        Vec2 at = ball->GetTransform().Position();
        return std::fabs(at.x) > 0.4f || std::fabs(at.y - 6.7f) > 0.1f;
      },
      150))
      << "nothing is fired before the tap";
  EXPECT_EQ(ball->GetTransform().Parent(), &barrel) << "caught with no run under way";
  EXPECT_FALSE(ball->GetComponent<Ball>()->ImmobileCheckEnabled());
  EXPECT_NEAR(Wrapped(barrel.LocalRotation()), 45.0f, 1e-3f) << "the barrel turned";

  level.game->StartGame();
  level.Frames(2);
  EXPECT_GT(rb->Velocity().x, 2.0f) << "fired along the barrel as the run starts";
  EXPECT_GT(rb->Velocity().y, 2.0f);
}

// A ball stopped off centre is fired on a line that may take it through the centre again; it
// must fly on, not hang there.
TEST(Launcher, AFiredBallCrossingTheCentreAgainFliesOn) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", kLauncher));
  auto* launcher = level.app->GetEngine().ActiveScene()->Find("Launcher")->GetComponent<Launcher>();
  level.Frames(3);
  level.game->StartGame();
  GameObject* ball = FindBall(level);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  ASSERT_TRUE(level.FramesUntil([&] { return rb->IsKinematic(); }, 120)) << "held in the centre";
  ASSERT_TRUE(level.FramesUntil([&] { return !rb->IsKinematic(); }, 120)) << "fired";
  level.Frames(1);
  Vec2 shot = rb->Velocity();

  // Calls the centre handler directly, since a natural second crossing depends on the shot's line.
  // The ball is still the barrel's child, so only the launcher's own record that it has fired can
  // stop a second hold.
  launcher->HandleCircleCenterReached(*ball->GetComponent<Collider2D>());
  EXPECT_FALSE(rb->IsKinematic());
  EXPECT_EQ(rb->Velocity(), shot);
  EXPECT_EQ(rb->gravityScale, 0.0f) << "still the caught ball's until it leaves the launcher";
  EXPECT_TRUE(level.FramesUntil([&] { return ball->GetTransform().Parent() == nullptr; }, 60))
      << "and leaves";
}

}  // namespace
}  // namespace bw::test
