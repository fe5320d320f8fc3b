/*
 * Drops the ball through a pair of portals in a loaded level and checks the whole transfer:
 * capture at opening A, the slow pull to its centre, the jump to B, the push out and the unlocking
 * of the pair. The ball tests load level "7" with kPortals, let five frames pass, start the game
 * and then wait until TeleportInAction reports the capture. From there they step frame by frame,
 * since position, velocity and lock state are each right only at a certain moment. Each test
 * builds its own harness, so only the kPortals text is shared.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "ball/Ball.h"
#include "elements/Portals.h"
#include "level-play/LevelHarness.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Time.h"

namespace bw::test {
namespace {

// Opening A sits under the ball's platform; B stands off to the side with a push of its own for
// each direction, so that every direction is told apart by the velocity it gives.
const std::string kPortals = R"({"name": "Portals", "prefab": "Elements/Portals",
  "components": {"Portals": {"upForce": [0, 420], "rightForce": [300, 0], "leftForce": [-350, 50]}},
  "overrides": {"PortalA": {"position": [0, 3]}, "PortalB": {"position": [2.5, 0]}}})";

// One exit direction and the push it must give. The forces repeat the values in kPortals, so a
// change there needs the same change in the cases; Bottom has no entry in kPortals and expects no
// push.
struct ExitCase {
  EPortalExitDirection direction;
  Vec2 force;
};

// Prints the number instead of a name, so a failing case stays readable even for a value that has
// no enumerator.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << static_cast<int>(c.direction); }

class PortalExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(PortalExit, TheBallIsDrawnIntoOneOpeningAndPushedOutOfTheOtherInItsDirection) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", kPortals));
  Scene& scene = *level.app->GetEngine().ActiveScene();
  auto* portals = scene.Find("Portals")->GetComponent<Portals>();
  // Set before the game starts, so the direction is in place by the time the ball is captured.
  portals->portalBDirection = GetParam().direction;
  Vec2 centreA = scene.Find("Portals/PortalA")->GetTransform().Position();
  Vec2 centreB = scene.Find("Portals/PortalB")->GetTransform().Position();
  level.Frames(5);
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return portals->TeleportInAction(); }, 120));
  GameObject* ball = level.Ball();
  auto* body = ball->GetComponent<Rigidbody2D>();
  EXPECT_EQ(portals->EntrancePortal(), EPortalType::A);
  EXPECT_EQ(body->gravityScale, 0.0f) << "the ball floats while it is drawn in";
  EXPECT_FALSE(ball->GetComponent<Ball>()->ImmobileCheckEnabled());

  // Drawn in slowly: it is still on its way half a second later, and never falls.
  Vec2 entry = ball->GetTransform().Position();
  // Thirty frames are half a second. The two checks below bracket the ball: nearer to A's centre
  // than at capture, yet more than 0.01 away from it, which rules out a jump straight to the
  // centre.
  level.Frames(30);
  Vec2 halfway = ball->GetTransform().Position();
  EXPECT_LT(Vec2::Distance(halfway, centreA), Vec2::Distance(entry, centreA));
  EXPECT_GT(Vec2::Distance(halfway, centreA), 0.01f);
  // The tight tolerance catches the ball at B's centre before the push has moved it: a force of
  // 300 gives a speed of about 5, or 0.08 units a frame, far beyond 1e-4. The next check relies on
  // stopping at this moment.
  ASSERT_TRUE(level.FramesUntil(
      [&] { return Vec2::Distance(ball->GetTransform().Position(), centreB) < 1e-4f; }, 240));
  EXPECT_EQ(body->gravityScale, 1.0f);
  EXPECT_TRUE(portals->TeleportInAction()) << "arriving inside B does not send the ball back";

  // The push is a force over one step: mass 1, so the velocity gains force x step.
  level.Frames(1);
  Vec2 gravity = scene.GetSystem<PhysicsWorld>()->Gravity();
  // Gravity acts in the same step as the push, so it belongs in the sum. For Top, with mass 1 and
  // a step of 1/60 s, that is (420 - 9.81) / 60, about 6.84 upwards.
  Vec2 expected = (GetParam().force + gravity * body->Mass()) * (Time::kFixedDeltaTime / body->Mass());
  EXPECT_NEAR(body->Velocity().x, expected.x, 0.02f);
  EXPECT_NEAR(body->Velocity().y, expected.y, 0.02f);

  ASSERT_TRUE(level.FramesUntil([&] { return !portals->TeleportInAction(); }, 240)) << "the pair unlocks";
  EXPECT_EQ(portals->EntrancePortal(), EPortalType::NONE);
  EXPECT_TRUE(ball->GetComponent<Ball>()->ImmobileCheckEnabled());
}

// The last case casts 7, a value outside the named directions, and expects the same push as Right,
// which pins down the fallback for an unknown direction.
INSTANTIATE_TEST_SUITE_P(Directions, PortalExit,
                         ::testing::Values(ExitCase{EPortalExitDirection::Bottom, {0, 0}},
                                           ExitCase{EPortalExitDirection::Left, {-350, 50}},
                                           ExitCase{EPortalExitDirection::Right, {300, 0}},
                                           ExitCase{EPortalExitDirection::Top, {0, 420}},
                                           ExitCase{static_cast<EPortalExitDirection>(7), {300, 0}}),
                         [](const auto& info) {
                           // GoogleTest rejects an empty test name, and the value 7 yields one
                           // here, so it gets a fixed name instead.
                           std::string name{EnumName(info.param.direction)};
                           return name.empty() ? std::string("Unnamed") : name;
                         });

TEST(Portals, ThePairUnlocksOnlyAQuarterSecondAfterTheBallHasLeftTheExit) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", kPortals));
  Scene& scene = *level.app->GetEngine().ActiveScene();
  auto* portals = scene.Find("Portals")->GetComponent<Portals>();
  auto* exitTrigger = scene.Find("Portals/PortalB")->GetComponent<Collider2D>();
  level.Frames(5);
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return portals->TeleportInAction(); }, 120));
  GameObject* ball = level.Ball();
  // Waits for the arrival in B first. Without this step the distance check below would hold at
  // once, because a ball still at A is already about 3.9 units from B.
  ASSERT_TRUE(
      level.FramesUntil([&] { return exitTrigger->OverlapPoint(ball->GetTransform().Position()); }, 240));
  // Bottom exit: the ball falls out of B; count frames from its leaving to the unlock.
  ASSERT_TRUE(level.FramesUntil(
      [&] {
        return Vec2::Distance(ball->GetTransform().Position(), exitTrigger->GetTransform().Position()) > 0.6f;
      },
      120));
  int frames = 0;
  // The comma expression adds one to the count on each poll that finds the pair still locked, then
  // yields false so that the wait goes on.
  ASSERT_TRUE(level.FramesUntil([&] { return !portals->TeleportInAction() || (++frames, false); }, 60));
  // A quarter of a second is 15 frames. The two frames of slack allow for leaving and unlocking
  // being noticed only at whole frames.
  EXPECT_NEAR(frames * Time::kFixedDeltaTime, Portals::kExitReportDelay, 2 * Time::kFixedDeltaTime);
}

// The game is never started here, so the ball is not released and a transfer could only come from
// the crate. The crate falls along x = 0 through A at height 3; a transfer would have taken it to
// B at x = 2.5.
TEST(Portals, OnlyTheBallIsTransferred) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", kPortals + R"(, {"name": "Crate", "position": [0, 4.5], "components": {
      "Rigidbody2D": {"bodyType": "Dynamic"}, "BoxCollider2D": {"size": [0.3, 0.3]}}})"));
  Scene& scene = *level.app->GetEngine().ActiveScene();
  auto* portals = scene.Find("Portals")->GetComponent<Portals>();
  GameObject* crate = scene.Find("Crate");
  ASSERT_TRUE(level.FramesUntil([&] { return crate->GetTransform().Position().y < 2.0f; }, 120))
      << "the crate falls through opening A";
  EXPECT_FALSE(portals->TeleportInAction());
  EXPECT_NEAR(crate->GetTransform().Position().x, 0.0f, 1e-3f);
}

TEST(Portals, ARunLostWhileTheBallIsDrawnInLeavesThePairOpenForTheNextBall) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", kPortals, 3));
  Scene& scene = *level.app->GetEngine().ActiveScene();
  auto* portals = scene.Find("Portals")->GetComponent<Portals>();
  Vec2 centreB = scene.Find("Portals/PortalB")->GetTransform().Position();
  level.Frames(5);
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return portals->TeleportInAction(); }, 120));
  // Ten frames stay well inside the pull, which the exit test above shows to last more than
  // thirty, so the run is lost with the transfer unfinished.
  level.Frames(10);
  level.game->ObstacleHit();  // the run's time runs out halfway into A

  // The new ball waits on its platform: nothing of the old transfer may carry it off.
  GameObject* ball = level.Ball();
  // The ball is looked up only after the loss, so the checks follow the one now in play and not
  // the one that was being drawn in.
  ASSERT_NE(ball, nullptr);
  Vec2 waiting = ball->GetTransform().Position();
  // Two seconds give a leftover step of the old transfer time to show itself, as a moved ball or a
  // pair still locked.
  level.Frames(120);
  EXPECT_LT(Vec2::Distance(ball->GetTransform().Position(), waiting), 0.05f);
  EXPECT_FALSE(portals->TeleportInAction());
  EXPECT_EQ(portals->EntrancePortal(), EPortalType::NONE);

  // A second full transfer proves that the pair really works again, beyond merely reporting that
  // it is open.
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return portals->TeleportInAction(); }, 120)) << "A takes the next ball";
  EXPECT_TRUE(level.FramesUntil(
      [&] { return Vec2::Distance(ball->GetTransform().Position(), centreB) < 1e-4f; }, 240));
}

}  // namespace
}  // namespace bw::test
