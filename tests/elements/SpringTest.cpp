/*
 * Checks that a spring replaces the ball's motion with a kick of its own, whatever the angle of
 * approach, and that a level built around springs can be won. The kick cases place the ball by
 * hand just off the pad and follow it frame by frame through stop, kick and recovery. The last
 * test leaves the ball to the level and looks only at the outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "elements/Spring.h"
#include "level-play/LevelHarness.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Rigidbody2D.h"

namespace bw::test {
namespace {

struct KickCase {
  const char* name;
  float springRotation;
  // The ball comes at the pad from this side, moving at this velocity.
  Vec2 approach;
};

class SpringKick : public ::testing::TestWithParam<KickCase> {};

TEST_P(SpringKick, ClearsTheBallsVelocityAndKicksItAlongTheSpringsUpAxis) {
  const KickCase& c = GetParam();
  LevelHarness level;
  ASSERT_TRUE(
      level.Load("7", R"({"name": "Spring", "prefab": "Elements/Spring", "position": [0, 2], "rotation": )" +
                          std::to_string(c.springRotation) + "}"));
  Transform& spring = level.app->GetEngine().ActiveScene()->Find("Spring")->GetTransform();
  level.Frames(3);
  level.game->StartGame();
  GameObject* ball = FindBall(level);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  Vec2 pad = spring.TransformPoint({0, 0.35f});
  // Steps back 0.7 from the pad against the approach, so the ball flies straight at it. For {0,
  // -6} over an upright spring it starts 0.7 above the pad.
  ball->GetTransform().SetPosition(pad - c.approach.Normalized() * 0.7f);
  rb->SetVelocity(c.approach);

  // The stop shows as an exactly zero velocity before the kick's force is applied, so the step
  // after it starts from rest.
  ASSERT_TRUE(level.FramesUntil([&] { return rb->Velocity() == Vec2{}; }, 30)) << "the pad stops the ball";
  level.Frames(1);
  Vec2 up = math::Rotate({0, 1}, c.springRotation);
  // The kick is a force of 400 over one step of 1/60 s, with gravity added. Upright and with mass
  // 1, that gives (400 - 9.81) / 60, about 6.5 upwards.
  Vec2 expected = (up * (400.0f / rb->Mass()) + Vec2{0, -9.81f}) * (1.0f / 60.0f);
  EXPECT_NEAR(rb->Velocity().x, expected.x, 1e-3f);
  EXPECT_NEAR(rb->Velocity().y, expected.y, 1e-3f);
  EXPECT_TRUE(level.app->GetEngine().ActiveScene()->Find("Spring/Compressed")->ActiveSelf()) << "it squashes";
  level.Frames(15);
  EXPECT_FALSE(level.app->GetEngine().ActiveScene()->Find("Spring/Compressed")->ActiveSelf())
      << "and springs back";
}

INSTANTIATE_TEST_SUITE_P(Spring, SpringKick,
                         ::testing::Values(KickCase{"UprightFromAbove", 0, {0, -6}},
                                           KickCase{"UprightFromTheSide", 0, {5, -1}},
                                           KickCase{"TurnedFromAbove", -30, {0, -6}},
                                           KickCase{"TurnedFromTheSide", -30, {-4, -3}},
                                           KickCase{"OnItsSide", 90, {3, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Spring, TheTestLevelIsSolvedByBouncingTheBallIntoTheGoal) {
  LevelHarness level({"Splash", "Home", "LevelSelection", "TestSpring"});
  ASSERT_TRUE(level.app->LoadScene("TestSpring"));
  // The scene is loaded through the app and not through level.Load, so the harness is pointed at
  // this scene's GameManager before StartGame uses it.
  level.game = level.app->GetEngine().ActiveScene()->Find("Shell/GameManager")->GetComponent<GameManager>();
  level.Frames(3);
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return Contains(level.Save().CompletedLevels, "TestSpring"); }, 600));
  EXPECT_EQ(level.game->Tries(), 1);
}

}  // namespace
}  // namespace bw::test
