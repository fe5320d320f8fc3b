/*
 * Checks a platform that shuttles between two markers and carries the ball that lands on it.
 * Movement is measured from the platform's local x over counted frames, at 60 frames a second and
 * 0.6 units a second, or 0.01 units a frame. Carrying is seen in the ball's parent, which is the
 * platform's transform from landing until the ball lifts off or a launcher takes it. The landing
 * tests also look at the share of its velocity that the ball keeps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ball/Ball.h"
#include "elements/CollisionDetection.h"
#include "elements/MovingPlatform.h"
#include "level-play/LevelHarness.h"
#include "platform/physics/Rigidbody2D.h"

namespace bw::test {
namespace {

// Under the ball's drop, travelling between local x -1.5 and 1.5 at 0.6 units per second.
const std::string kPlatform = R"({"name": "Mover", "prefab": "Elements/MovingPlatform", "position": [0, 2]})";

TEST(MovingPlatform, TravelsLegAfterLegAtAConstantSpeedTurningAtTheMarkers) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", kPlatform));
  Transform& platform = level.app->GetEngine().ActiveScene()->Find("Mover/Platform")->GetTransform();
  level.Frames(1);
  // Sampled every frame: each step covers speed / 60, whichever way it goes.
  std::vector<float> xs;
  // Nine seconds hold two turns: 1.5 units right take 2.5 s, 3 units left take 5 s more, and the
  // last 1.5 s go right again without reaching the marker.
  for (int i = 0; i < 60 * 9; ++i) {
    xs.push_back(platform.LocalPosition().x);
    level.Frames(1);
  }
  int turns = 0;
  // Starts at 1 and stops one short of the end because each sample is compared with both its
  // neighbours.
  for (std::size_t i = 1; i + 1 < xs.size(); ++i) {
    float step = xs[i + 1] - xs[i];
    float before = xs[i] - xs[i - 1];
    // A change of direction counts as a turn only near a marker.
    if (std::signbit(step) != std::signbit(before) && std::abs(xs[i]) > 1.49f) {
      ++turns;
      continue;
    }
    // Steps within 0.01 of a marker are not measured, as the platform may cover less than a full
    // step there.
    if (std::abs(xs[i]) < 1.49f) ASSERT_NEAR(std::abs(step), 0.6f / 60.0f, 1e-4f) << "frame " << i;
  }
  EXPECT_EQ(turns, 2) << "right after 2.5 s, left after 5 s more";
  EXPECT_GT(*std::max_element(xs.begin(), xs.end()), 1.499f);
  EXPECT_LT(*std::min_element(xs.begin(), xs.end()), -1.499f);
  EXPECT_EQ(platform.LocalPosition().y, 0.0f);
}

TEST(MovingPlatform, WithBothMarkersRightOfTheTurningPointItHeadsLeftAfterEveryLeg) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", R"({"name": "Mover", "prefab": "Elements/MovingPlatform", "position": [0, 2],
      "overrides": {"DelimiterLeft": {"position": [1, 0]}, "DelimiterRight": {"position": [2, 0]}}})"));
  auto* mover = level.app->GetEngine().ActiveScene()->Find("Mover")->GetComponent<MovingPlatform>();
  Transform& platform = *mover->platform;
  // The first leg runs from 0 to the marker at 2, about 3.3 s at 0.6 units a second, so 4 s are
  // enough.
  ASSERT_TRUE(level.FramesUntil([&] { return !mover->goingRight; }, 60 * 4))
      << "the first leg reached the right";
  // From 2 back to 1 takes under 2 s. In the time left, new legs begin at x = 1, still right of
  // the turning point, and so head left to the marker where the platform already stands.
  level.Frames(60 * 10);
  EXPECT_NEAR(platform.LocalPosition().x, 1.0f, 1e-3f) << "it stays at the left marker, leg after empty leg";
  EXPECT_FALSE(mover->goingRight);
}

TEST(MovingPlatform, CarriesTheBallThatLandsOnItUntilTheBallLeaves) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", kPlatform));
  Transform& platform = level.app->GetEngine().ActiveScene()->Find("Mover/Platform")->GetTransform();
  level.Frames(3);
  level.game->StartGame();
  GameObject* ball = FindBall(level);
  ASSERT_TRUE(level.FramesUntil([&] { return ball->GetTransform().Parent() == &platform; }, 120))
      << "it landed";
  EXPECT_FALSE(ball->GetComponent<Ball>()->ImmobileCheckEnabled());
  // Lets the ball settle after landing before its offset is taken, or a last bounce or roll would
  // look like slipping.
  level.Frames(30);
  float offset = ball->GetTransform().Position().x - platform.Position().x;
  level.Frames(60);
  // In those 60 frames the platform can travel 0.6 units, thirty times the tolerance, so a ball
  // left behind would show.
  EXPECT_NEAR(ball->GetTransform().Position().x - platform.Position().x, offset, 0.02f)
      << "the ball rides along";
  EXPECT_EQ(level.game->Tries(), 1) << "resting on it is not lying still";

  // An upward push stands in for a bounce; losing contact is what must clear the parent and bring
  // the immobility check back.
  ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 6});
  ASSERT_TRUE(level.FramesUntil([&] { return ball->GetTransform().Parent() == nullptr; }, 30))
      << "lifted off";
  EXPECT_TRUE(ball->GetComponent<Ball>()->ImmobileCheckEnabled());
}

TEST(MovingPlatform, StopsWhereItIsWhenItsBehaviourIsOffAndGoesOnFromThereWhenOn) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", kPlatform));
  auto* mover = level.app->GetEngine().ActiveScene()->Find("Mover")->GetComponent<MovingPlatform>();
  Transform& platform = *mover->platform;
  level.Frames(60);
  mover->DisableItemBehaviour();
  float stopped = platform.LocalPosition().x;
  // One second at 0.6 units a second brings it to about 0.6, well clear of the marker at 1.5.
  EXPECT_GT(stopped, 0.5f);
  level.Frames(60);
  EXPECT_EQ(platform.LocalPosition().x, stopped);
  EXPECT_FALSE(mover->Moving());

  mover->EnableItemBehaviour();
  level.Frames(30);
  // Half a second adds 0.3, to about 0.9, so no turn interferes. A platform that had counted the
  // pause as travel time would be much further on.
  EXPECT_NEAR(platform.LocalPosition().x, stopped + 0.3f, 0.02f)
      << "on toward the right marker, at the same speed";
}

TEST(MovingPlatform, TheTestLevelIsSolvedByRidingTheBallToTheGoal) {
  LevelHarness level({"Splash", "Home", "LevelSelection", "TestMovingPlatform"});
  ASSERT_TRUE(level.app->LoadScene("TestMovingPlatform"));
  level.game = level.app->GetEngine().ActiveScene()->Find("Shell/GameManager")->GetComponent<GameManager>();
  level.Frames(3);
  level.game->StartGame();
  ASSERT_TRUE(
      level.FramesUntil([&] { return Contains(level.Save().CompletedLevels, "TestMovingPlatform"); }, 900));
  EXPECT_EQ(level.game->Tries(), 1);
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// The ball's velocity when it lands on the platform, read after the platform has had its say
// (this subscription is made after the platform's own).
Vec2 LandingVelocity(float velocityReducer) {
  LevelHarness level;
  // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and cannot be
  // used in a function that returns one.
  EXPECT_TRUE(level.Load("7", R"({"name": "Mover", "prefab": "Elements/MovingPlatform", "position": [0, 2],
      "components": {"MovingPlatform": {"velocityReducer": )" +
                                  std::to_string(velocityReducer) + R"(}}})"));
  // These frames run before the subscription below so that the platform subscribes first; in the
  // other order the velocity would be read before it is reduced.
  level.Frames(2);
  auto* relay =
      level.app->GetEngine().ActiveScene()->Find("Mover/Platform")->GetComponent<CollisionDetection>();
  Vec2 landed{};
  bool seen = false;
  auto subscription = relay->OnCollisionEnter().Subscribe([&](const Collision2D& c) {
    // Only the ball's first contact counts, since later bounces arrive with other speeds.
    if (seen || !c.OtherObject().CompareTag("Ball")) return;
    seen = true;
    landed = c.OtherObject().GetComponent<Rigidbody2D>()->Velocity();
  });
  level.game->StartGame();
  EXPECT_TRUE(level.FramesUntil([&] { return seen; }, 240));
  // Stays zero if the ball never landed, which the caller's length check catches.
  return landed;
}

TEST(MovingPlatform, ALandingBallKeepsItsShareOfTheVelocity) {
  Vec2 kept = LandingVelocity(0.6f);
  Vec2 whole = LandingVelocity(1.0f);
  // Two zero velocities would satisfy the ratio below, so a real landing speed is required first.
  // With 0.6, a ball that would keep (0, -5) keeps (0, -3).
  ASSERT_GT(whole.Length(), 0.1f);
  EXPECT_NEAR(kept.x, whole.x * 0.6f, 1e-4f);
  EXPECT_NEAR(kept.y, whole.y * 0.6f, 1e-4f);
}

// The platform carries the ball into a launcher's reach; the launcher takes it off the deck
// and fires it.
TEST(MovingPlatform, LeavesABallThatALauncherTookOffItsDeckToTheLauncher) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", kPlatform + R"(,
      {"name": "Launcher", "prefab": "Elements/Launcher45", "position": [1.3, 2.9]})"));
  Transform& barrel = level.app->GetEngine().ActiveScene()->Find("Launcher/Barrel")->GetTransform();
  level.Frames(3);
  level.game->StartGame();
  GameObject* ball = FindBall(level);
  // The long limit allows for the ride: the platform must first bring the ball within the
  // launcher's reach. The parent then passes to the barrel, and the platform must not clear it
  // when contact with the deck ends.
  ASSERT_TRUE(level.FramesUntil([&] { return ball->GetTransform().Parent() == &barrel; }, 600)) << "caught";
  auto* rb = ball->GetComponent<Rigidbody2D>();
  ASSERT_TRUE(level.FramesUntil([&] { return rb->IsKinematic(); }, 60)) << "held in the centre";
  EXPECT_TRUE(level.FramesUntil(
      [&] {
        // The try count matters because a lost try would also put a ball far from the barrel, and
        // that must not pass for a shot.
        return level.game->Tries() == 1 &&
               Vec2::Distance(ball->GetTransform().Position(), barrel.Position()) > 1.2f;
      },
      120))
      << "fired away in the same run, not left hanging in the centre";
}

}  // namespace
}  // namespace bw::test
