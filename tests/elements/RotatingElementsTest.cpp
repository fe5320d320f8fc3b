#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <utility>

#include "elements/Rotating.h"
#include "elements/Rotator.h"
#include "level-play/LevelHarness.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Time.h"

namespace bw::test {
namespace {

// The difference of two angles, folded into (-180, 180].
float AngleBetween(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

struct TurnCase {
  float rotation;
  float startAngle;
  float turn;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
  *os << "rotation " << c.rotation << " from " << c.startAngle;
}

class RotatingTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(RotatingTurn, SpinsByTheShortTurnToItsAngleEveryDuration) {
  const TurnCase& c = GetParam();
  LevelHarness level;
  ASSERT_TRUE(level.Load(
      "7", R"({"name": "Bar", "prefab": "Elements/RotatingBar", "position": [0, -3], "rotation": )" +
               std::to_string(c.startAngle) + R"(, "components": {"Rotating": {"rotation": )" +
               std::to_string(c.rotation) + R"(, "duration": 0.5}}})"));
  Transform& bar = level.app->GetEngine().ActiveScene()->Find("Bar")->GetTransform();
  level.Frames(1);
  EXPECT_FLOAT_EQ(bar.GetGameObject().GetComponent<Rotating>()->Turn(), c.turn);
  // Steady spin at turn / duration, across loops: sample a few frames apart over three loops.
  float previous = bar.Rotation();
  for (int i = 0; i < 18; ++i) {
    level.Frames(5);
    float now = bar.Rotation();
    EXPECT_NEAR(AngleBetween(now, previous), c.turn / 0.5f * 5 * Time::kFixedDeltaTime, 0.05f)
        << "sample " << i;
    previous = now;
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, RotatingTurn,
                         ::testing::Values(TurnCase{-180, 0, -180},  // clockwise, half a turn a loop
                                           TurnCase{-180, 45, 135},  // the short way to -180 is back
                                           TurnCase{90, 0, 90}, TurnCase{450, 0, 90},  // reduced modulo 360
                                           TurnCase{180, 0, 180},  // exactly half keeps its sign
                                           TurnCase{-90, 300, -30}));

struct CarryCase {
  float rotation;  // from a start angle of 0
  float side;      // +1: the ball goes right; -1: left
};

void PrintTo(const CarryCase& c, std::ostream* os) { *os << "rotation " << c.rotation; }

class RotatingWheel : public ::testing::TestWithParam<CarryCase> {};

// Where the ball is, and how fast it goes sideways, 20 frames after it lands on the top of a
// wheel right under the spawn point.
std::pair<float, float> BallOnWheel(const std::string& rotating) {
  LevelHarness level;
  EXPECT_TRUE(level.Load("7", R"({"name": "Wheel", "prefab": "Elements/Wheel", "position": [0, 3],
      "components": {"Rotating": )" +
                                  rotating + "}}"));
  level.Frames(5);
  level.game->StartGame();
  GameObject* ball = level.Ball();
  EXPECT_TRUE(
      level.FramesUntil([&] { return ball->GetTransform().Position().y < 4.0f + 0.25f + 0.02f; }, 120))
      << "the ball reached the wheel's top";
  level.Frames(20);
  return {ball->GetTransform().Position().x, ball->GetComponent<Rigidbody2D>()->Velocity().x};
}

TEST_P(RotatingWheel, CarriesABallOnItsTopTheWayItTurns) {
  const CarryCase& c = GetParam();
  // A still wheel holds the ball nearly where it landed; a turning one carries it off.
  auto [stillX, stillSpeed] = BallOnWheel(R"({"enabled": false})");
  auto [x, speed] = BallOnWheel(R"({"rotation": )" + std::to_string(c.rotation) + "}");
  EXPECT_GT(c.side * (x - stillX), 0.1f);
  EXPECT_GT(c.side * (speed - stillSpeed), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Directions, RotatingWheel,
                         ::testing::Values(CarryCase{-180, 1},  // clockwise: the top moves right
                                           CarryCase{180, -1}));

TEST(Rotating, ASpinningBarsBodyTurnsWithTheSpinsAngularVelocity) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", R"({"name": "Bar", "prefab": "Elements/RotatingBar", "position": [0, -3],
      "components": {"Rotating": {"rotation": -180, "duration": 0.5}}})"));
  GameObject& bar = *level.app->GetEngine().ActiveScene()->Find("Bar");
  auto* body = bar.GetComponent<Rigidbody2D>();
  ASSERT_TRUE(body->IsKinematic());
  // Across loops and whole turns: half a turn each 0.5 s, clockwise.
  for (int i = 0; i < 8; ++i) {
    level.Frames(11);
    EXPECT_NEAR(body->AngularVelocity(), -360.0f, 1e-2f) << "sample " << i;
    EXPECT_NEAR(AngleBetween(body->Rotation(), bar.GetTransform().Rotation()), 0, 1e-3f) << "sample " << i;
  }
}

// A bar that restarts at launch meets the released ball at the same point of its turn however
// long the player waited; one without it spins on from where it was.
TEST(Rotating, ABarThatRestartsAtLaunchIsBackAtItsStartAngleWhenTheBallIsReleased) {
  LevelHarness level;
  ASSERT_TRUE(
      level.Load("7", R"({"name": "Restarting", "prefab": "Elements/RotatingBar", "position": [-2, -3],
      "rotation": 20, "components": {"Rotating": {"rotation": 200, "duration": 3, "restartsAtLaunch": true}}},
      {"name": "Running", "prefab": "Elements/RotatingBar", "position": [2, -3],
      "rotation": 20, "components": {"Rotating": {"rotation": 200, "duration": 3}}})"));
  auto* restarting = level.app->GetEngine().ActiveScene()->Find("Restarting")->GetComponent<Rigidbody2D>();
  auto* running = level.app->GetEngine().ActiveScene()->Find("Running")->GetComponent<Rigidbody2D>();
  level.Frames(20);
  const float at20 = restarting->Rotation();
  EXPECT_NEAR(AngleBetween(at20, 20.0f), 20 * Time::kFixedDeltaTime * 60.0f, 1.5f);
  // Waits of different lengths before the tap: after the same time from the tap, the same angle.
  for (int wait : {45, 100}) {
    level.Frames(wait);
    const float runningBefore = running->Rotation();
    level.game->StartGame();
    level.Frames(20);
    EXPECT_NEAR(AngleBetween(restarting->Rotation(), at20), 0, 1.0f) << "after a wait of " << wait;
    EXPECT_GT(std::fabs(AngleBetween(running->Rotation(), runningBefore)), 15.0f)
        << "after a wait of " << wait;
    EXPECT_GT(std::fabs(AngleBetween(running->Rotation(), restarting->Rotation())), 10.0f)
        << "after a wait of " << wait;
    level.game->ObstacleHit();
    level.Frames(5);
  }
}

TEST(RotatingCircle, AStrikeScalesTheBallsVelocityByItsFactor) {
  // The same drop onto a still circle twice; the runs match until the strike, which scales
  // the velocity at once.
  auto speeds = [](float factor) {
    LevelHarness level;
    EXPECT_TRUE(
        level.Load("7", R"({"name": "Circle", "prefab": "Elements/RotatingCircle", "position": [0.3, 2],
        "components": {"Rotating": {"enabled": false}, "RotatingCircle": {"velocityReducer": )" +
                            std::to_string(factor) + "}}}"));
    level.Frames(5);
    level.game->StartGame();
    std::vector<Vec2> velocities;
    for (int i = 0; i < 90; ++i) {
      level.Frames(1);
      velocities.push_back(level.Ball() ? level.Ball()->GetComponent<Rigidbody2D>()->Velocity() : Vec2{});
    }
    return velocities;
  };
  std::vector<Vec2> plain = speeds(1.0f);
  std::vector<Vec2> slowed = speeds(0.5f);
  std::vector<Vec2> again = speeds(1.0f);
  ASSERT_EQ(plain, again) << "factor 1 leaves the ball as it is, run after run";
  std::size_t strike = 0;
  while (strike < plain.size() && plain[strike] == slowed[strike]) ++strike;
  ASSERT_LT(strike, plain.size()) << "the ball struck the circle";
  ASSERT_GT(strike, 0u);
  EXPECT_NEAR(slowed[strike].x, plain[strike].x * 0.5f, 1e-4f);
  EXPECT_NEAR(slowed[strike].y, plain[strike].y * 0.5f, 1e-4f);
}

// A rotator off to the left whose trigger spans the ball's fall; its arm points right.
const std::string kRotator = R"({"name": "Rotator", "prefab": "Elements/Rotator", "position": [-2, 3],
  "components": {"BoxCollider2D": {"offset": [2, 1], "size": [0.6, 0.6]}, "Rotator": {"targetAngle": 90}}})";

TEST(Rotator, TurnsItsBody0Point3SecondsAfterTheBallPassesAndBackAfterALostTry) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", kRotator));
  Scene& scene = *level.app->GetEngine().ActiveScene();
  Transform& arm = scene.Find("Rotator/Arm")->GetTransform();
  level.Frames(5);
  level.game->StartGame();
  GameObject* ball = level.Ball();
  // The ball meets the trigger once its edge reaches the trigger's top.
  ASSERT_TRUE(level.FramesUntil([&] { return ball->GetTransform().Position().y < 4.3f + 0.25f; }, 120));
  int frames = 0;
  ASSERT_TRUE(level.FramesUntil([&] { return std::fabs(arm.Rotation()) > 1e-3f || (++frames, false); }, 60));
  EXPECT_NEAR(frames * Time::kFixedDeltaTime, Rotator::kTurnDelay, 2 * Time::kFixedDeltaTime);
  level.Frames(static_cast<int>(Rotator::kTurnSeconds / Time::kFixedDeltaTime) + 1);
  EXPECT_NEAR(AngleBetween(arm.Rotation(), 90), 0, 1e-3f);

  level.game->ObstacleHit();
  level.Frames(15);
  EXPECT_NEAR(AngleBetween(arm.Rotation(), 90), 0, 1e-3f) << "still waiting out the 0.3 s";
  level.Frames(45);
  EXPECT_NEAR(AngleBetween(arm.Rotation(), 0), 0, 1e-3f) << "back at the rotator's own starting angle";
}

TEST(Rotator, ALostTrySoonAfterThePassTurnsBackLast) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", kRotator));
  Transform& arm = level.app->GetEngine().ActiveScene()->Find("Rotator/Arm")->GetTransform();
  level.Frames(5);
  level.game->StartGame();
  GameObject* ball = level.Ball();
  ASSERT_TRUE(level.FramesUntil([&] { return ball->GetTransform().Position().y < 4.3f + 0.25f; }, 120));
  level.Frames(12);  // 0.2 s: the forward turn is still waiting
  level.game->ObstacleHit();
  level.Frames(12);
  EXPECT_GT(std::fabs(arm.Rotation()), 1.0f) << "the forward turn has begun";
  level.Frames(60);
  EXPECT_NEAR(AngleBetween(arm.Rotation(), 0), 0, 1e-3f) << "the turn back finishes last";
}

// Where the scene turned the rotator and where only its arm: the turn back after a lost try
// restores the arm's own starting angle in every case.
struct ResetCase {
  const char* name;
  float rootAngle;
  float armAngle;
};

void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class RotatorReset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(RotatorReset, ALostTryTurnsTheArmBackToWhereItStarted) {
  const ResetCase& c = GetParam();
  // The trigger spans the ball's fall at (0, 4) whatever the rotator's own angle: its offset is
  // in the rotator's turned frame.
  const float rad = c.rootAngle * 3.14159265f / 180.0f;
  const float dx = 2.0f, dy = 1.0f;
  const float ox = dx * std::cos(rad) + dy * std::sin(rad);
  const float oy = -dx * std::sin(rad) + dy * std::cos(rad);
  LevelHarness level;
  ASSERT_TRUE(level.Load(
      "7", R"({"name": "Rotator", "prefab": "Elements/Rotator", "position": [-2, 3], "rotation": )" +
               std::to_string(c.rootAngle) + R"(, "components": {"BoxCollider2D": {"offset": [)" +
               std::to_string(ox) + ", " + std::to_string(oy) +
               R"(], "size": [0.6, 0.6]}, "Rotator": {"targetAngle": 180}},
      "overrides": {"Arm": {"rotation": )" +
               std::to_string(c.armAngle) + "}}}"));
  Transform& arm = level.app->GetEngine().ActiveScene()->Find("Rotator/Arm")->GetTransform();
  const float start = c.rootAngle + c.armAngle;
  ASSERT_NEAR(AngleBetween(arm.Rotation(), start), 0, 1e-3f);
  level.Frames(5);
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return std::fabs(AngleBetween(arm.Rotation(), 180)) < 1e-3f; }, 180))
      << "the ball passed the switch and the arm turned";
  level.game->ObstacleHit();
  level.Frames(60);
  EXPECT_NEAR(AngleBetween(arm.Rotation(), start), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Rotator, RotatorReset,
                         ::testing::Values(ResetCase{"TurnedRotator", 90, 0}, ResetCase{"TurnedArm", 0, 90},
                                           ResetCase{"BothTurned", 45, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bw::test
