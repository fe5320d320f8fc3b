/*
 * Checks a rect that travels up and down between markers, how mirroring affects it, and what it
 * does to a ball resting on it. Touching the rect switches off the ball's immobility check; two
 * settings decide whether the rect becomes the ball's parent and whether the check returns when
 * the ball leaves.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ball/Ball.h"
#include "elements/MovingRect.h"
#include "level-play/LevelHarness.h"
#include "platform/physics/Rigidbody2D.h"

namespace bw::test {
namespace {

TEST(MovingRect, AMirroredRectTravelsBetweenTheSameMarkersWithItsImageFlipped) {
  LevelHarness level;
  // Off to the side of the ball's drop: the run is never started here.
  ASSERT_TRUE(level.Load("7", R"({"name": "Plain", "prefab": "Elements/MovingRect", "position": [-2, 2]},
      {"name": "Mirrored", "prefab": "Elements/MovingRect", "position": [2, 2]})"));
  Scene& scene = *level.app->GetEngine().ActiveScene();
  auto* plain = scene.Find("Plain")->GetComponent<MovingRect>();
  auto* mirrored = scene.Find("Mirrored")->GetComponent<MovingRect>();
  // Mirrored before any frame runs, so both rects start their travel together and can be compared
  // second by second.
  mirrored->Reverse();
  EXPECT_EQ(scene.Find("Mirrored")->GetTransform().LocalScale().x, -1.0f);
  for (int second = 0; second < 8; ++second) {
    level.Frames(60);
    EXPECT_NEAR(mirrored->rect->LocalPosition().y, plain->rect->LocalPosition().y, 1e-4f) << second << " s";
    // Mirroring flips the scale about the object's own place, so the rect must stay at x = 2.
    EXPECT_NEAR(mirrored->rect->Position().x, 2.0f, 1e-4f);
  }
  // At 0.6 units a second it goes from 0 down to -1.5, up to 1.5, then 0.3 down again, which gives
  // 1.2.
  EXPECT_NEAR(plain->rect->LocalPosition().y, 1.2f, 0.02f)
      << "down for 2.5 s, up for 5 s, down again for 0.5 s";
}

struct LeaveCase {
  const char* name;
  bool becomesBallParent;
  bool enablesImmobileCheckWhenLeaved;
};

class MovingRectLeave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(MovingRectLeave, HoldsTheImmobilityCheckWhileTouchedAndCarriesTheBallIfAsked) {
  const LeaveCase& c = GetParam();
  LevelHarness level;
  ASSERT_TRUE(level.Load(
      "7", std::string(R"({"name": "Block", "prefab": "Elements/MovingRect", "position": [0, 3],
      "components": {"MovingRect": {"becomesBallParent": )") +
               (c.becomesBallParent ? "true" : "false") + R"(, "enablesImmobileCheckWhenLeaved": )" +
               (c.enablesImmobileCheckWhenLeaved ? "true" : "false") + "}}}"));
  Transform& rect = level.app->GetEngine().ActiveScene()->Find("Block/Rect")->GetTransform();
  level.Frames(3);
  level.game->StartGame();
  GameObject* ball = FindBall(level);
  auto* check = ball->GetComponent<Ball>();
  // Landing is recognised by the check going off, not by the parent, because in two of the cases
  // the rect never becomes the parent.
  ASSERT_TRUE(level.FramesUntil([&] { return !check->ImmobileCheckEnabled(); }, 120)) << "it landed";
  level.Frames(60);
  EXPECT_EQ(ball->GetTransform().Parent() == &rect, c.becomesBallParent);

  ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 6});
  // Under a gravity of 9.81, a ball sent up at 6 is still rising at about 2.7 after a third of a
  // second, so it has not landed again when the check is read.
  level.Frames(20);
  EXPECT_EQ(check->ImmobileCheckEnabled(), c.enablesImmobileCheckWhenLeaved);
  EXPECT_NE(ball->GetTransform().Parent(), &rect) << "a ball that left is not carried";
}

INSTANTIATE_TEST_SUITE_P(MovingRect, MovingRectLeave,
                         ::testing::Values(LeaveCase{"Plain", false, true}, LeaveCase{"Carrying", true, true},
                                           LeaveCase{"KeepingTheCheckOff", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MovingRect, TheTestLevelIsSolvedByRidingTheBallDownToTheGoal) {
  LevelHarness level({"Splash", "Home", "LevelSelection", "TestMovingRect"});
  ASSERT_TRUE(level.app->LoadScene("TestMovingRect"));
  level.game = level.app->GetEngine().ActiveScene()->Find("Shell/GameManager")->GetComponent<GameManager>();
  level.Frames(3);
  level.game->StartGame();
  ASSERT_TRUE(
      level.FramesUntil([&] { return Contains(level.Save().CompletedLevels, "TestMovingRect"); }, 900));
  EXPECT_EQ(level.game->Tries(), 1);
}

}  // namespace
}  // namespace bw::test
