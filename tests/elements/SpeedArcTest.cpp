#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "ball/Ball.h"
#include "elements/SpeedArc.h"
#include "level-play/LevelHarness.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Time.h"

namespace bw::test {
namespace {

// The arc's points, in the arc's own frame: a shallow U, P1 and P2 equally far from a ball
// dropped over the arc's centre.
const Vec2 kPoints[] = {{1, 0.5f}, {0.4f, 0}, {-0.4f, 0}, {-1, 0.5f}};

std::string Arc(float x, float scaleX, float speed, const char* pathType) {
  return R"({"name": "SpeedArc", "prefab": "Elements/SpeedArc", "position": [)" + std::to_string(x) +
         R"(, 2], "scale": [)" + std::to_string(scaleX) + R"(, 1], "components": {"SpeedArc": {"speed": )" +
         std::to_string(speed) + R"(, "pathType": ")" + pathType + R"("}}})";
}

struct Ride {
  std::vector<Vec2> positions;  // the ball at the end of every frame of the ride
  Vec2 velocityAfterKick;
  bool kicked = false;
};

// Releases the ball and records its ride on the arc, up to the frame after the kick.
Ride RideTheArc(LevelHarness& level, SpeedArc& arc) {
  Ride ride;
  level.Frames(5);
  level.game->StartGame();
  if (!level.FramesUntil([&] { return arc.pathing; }, 120)) return ride;
  GameObject* ball = level.Ball();
  ride.positions.push_back(ball->GetTransform().Position());
  while (arc.Riding() && ride.positions.size() < 600) {
    level.Frames(1);
    ride.positions.push_back(ball->GetTransform().Position());
  }
  level.Frames(1);
  ride.velocityAfterKick = ball->GetComponent<Rigidbody2D>()->Velocity();
  ride.kicked = true;
  return ride;
}

float ClosestApproach(const Ride& ride, Vec2 point) {
  float best = 1e9f;
  for (Vec2 p : ride.positions) best = std::min(best, Vec2::Distance(p, point));
  return best;
}

struct ArcCase {
  const char* name;
  float x;
  float scaleX;
  const char* pathType;
  EPathType type;
  // Index of the first point the ride aims at: the one after the nearest, or the last.
  int firstTarget;
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class SpeedArcRide : public ::testing::TestWithParam<ArcCase> {};

TEST_P(SpeedArcRide, CarriesTheBallFromTheNearestPointToTheLastAndKicksItOffAlongItsAxis) {
  const ArcCase& c = GetParam();
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", Arc(c.x, c.scaleX, 5, c.pathType)));
  auto* arc = level.app->GetEngine().ActiveScene()->Find("SpeedArc")->GetComponent<SpeedArc>();
  auto world = [&](int i) { return Vec2{c.x + kPoints[i].x * c.scaleX, 2 + kPoints[i].y}; };
  Ride ride = RideTheArc(level, *arc);
  ASSERT_TRUE(ride.kicked);
  EXPECT_LT(Vec2::Distance(ride.positions.back(), world(3)), 1e-3f) << "the ride ends on the last point";
  // Frames are 1/12 unit apart at this speed: a point passed is within half of that.
  bool throughPoints = c.type != EPathType::CubicBezier;  // Bézier points steer, they are not passed
  for (int i = 0; i < 3; ++i) {
    if (i < c.firstTarget)
      EXPECT_GT(ClosestApproach(ride, world(i)), 0.1f) << "the ride never aims at point " << i;
    else if (throughPoints)
      EXPECT_LT(ClosestApproach(ride, world(i)), 0.045f) << "the ride passes point " << i;
  }
  // Constant speed whatever the ball's speed at entry: the ride lasts its length / speed.
  std::vector<Vec2> targets;
  for (int i = c.firstTarget; i < 4; ++i) targets.push_back(world(i));
  TweenPath path;
  path.Build(c.type, ride.positions.front(), targets);
  float seconds = static_cast<float>(ride.positions.size() - 1) * Time::kFixedDeltaTime;
  EXPECT_NEAR(seconds, path.Length() / 5, 1.5f * Time::kFixedDeltaTime);
  // The kick: 400 along -right (or +right when mirrored), as a force over one step, mass 1.
  Vec2 gravity = level.app->GetEngine().ActiveScene()->GetSystem<PhysicsWorld>()->Gravity();
  Vec2 kick = Vec2{c.scaleX < 0 ? 400.0f : -400.0f, 0.0f};
  Vec2 expected = (kick + gravity) * Time::kFixedDeltaTime;
  EXPECT_NEAR(ride.velocityAfterKick.x, expected.x, 0.02f);
  EXPECT_NEAR(ride.velocityAfterKick.y, expected.y, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Arcs, SpeedArcRide,
                         ::testing::Values(
                             // Dropped just beside P1: the ride aims at P2, never at P1.
                             ArcCase{"Linear", -0.05f, 1, "Linear", EPathType::Linear, 2},
                             ArcCase{"CatmullRom", -0.05f, 1, "CatmullRom", EPathType::CatmullRom, 2},
                             ArcCase{"CubicBezier", -0.05f, 1, "CubicBezier", EPathType::CubicBezier, 2},
                             // Dropped over P3: straight to the last point.
                             ArcCase{"NearestIsTheLast", 1, 1, "Linear", EPathType::Linear, 3},
                             // Mirrored: the points run left to right, the kick goes right.
                             ArcCase{"Mirrored", 0.05f, -1, "Linear", EPathType::Linear, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpeedArc, OfEquallyNearPointsTheEarlierIsTheNearest) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", Arc(0, 1, 5, "Linear") + R"(, {"name": "Probe", "position": [0, 3]})"));
  Scene& scene = *level.app->GetEngine().ActiveScene();
  auto* arc = scene.Find("SpeedArc")->GetComponent<SpeedArc>();
  Transform& probe = scene.Find("Probe")->GetTransform();
  EXPECT_EQ(arc->GetClosestPathPoint(probe), &scene.Find("SpeedArc/P1")->GetTransform());
  probe.SetPosition({-0.001f, 3});
  EXPECT_EQ(arc->GetClosestPathPoint(probe), &scene.Find("SpeedArc/P2")->GetTransform());
}

TEST(SpeedArc, TakesNoBallForAQuarterSecondAfterTheKick) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", Arc(0, 1, 5, "Linear")));
  auto* arc = level.app->GetEngine().ActiveScene()->Find("SpeedArc")->GetComponent<SpeedArc>();
  ASSERT_TRUE(RideTheArc(level, *arc).kicked);
  int frames = 1;
  ASSERT_TRUE(level.FramesUntil([&] { return !arc->pathing || (++frames, false); }, 60));
  EXPECT_NEAR(frames * Time::kFixedDeltaTime, SpeedArc::kResetDelay, 2 * Time::kFixedDeltaTime);
}

TEST(SpeedArc, ALostTryEndsTheRideWithoutAKickAndTheNextTryRidesAgain) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", Arc(0, 1, 0.5f, "Linear")));
  auto* arc = level.app->GetEngine().ActiveScene()->Find("SpeedArc")->GetComponent<SpeedArc>();
  level.Frames(5);
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return arc->Riding(); }, 120));
  GameObject* ball = level.Ball();
  EXPECT_FALSE(ball->GetComponent<Ball>()->ImmobileCheckEnabled()) << "riding is not lying still";
  level.Frames(20);
  level.game->ObstacleHit();
  EXPECT_FALSE(arc->Riding());
  EXPECT_FALSE(arc->pathing);
  level.Frames(5);
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return arc->Riding(); }, 120)) << "the arc takes the next ball";
}

}  // namespace
}  // namespace bw::test
