#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ball/Ball.h"
#include "level-play/LevelHarness.h"
#include "platform/physics/Rigidbody2D.h"

namespace bw::test {
namespace {

// A wide pad under the ball's drop, turned by `rotation` degrees, whose own relay feeds the
// components named in `extra` (a JSON fragment that starts with a comma, or nothing).
std::string Pad(float rotation, const std::string& extra) {
  return R"({"name": "Pad", "position": [0, 2], "rotation": )" + std::to_string(rotation) +
         R"(, "components": {"BoxCollider2D": {"size": [3, 0.25], "friction": 1.0}, "CollisionDetection": {})" +
         extra + "}}";
}

struct PadCase {
  const char* name;
  bool withDisabler;
};

class PaddedRest : public ::testing::TestWithParam<PadCase> {};

TEST_P(PaddedRest, ABallLyingStillOnThePadKeepsItsRunOnlyWhileThePadHoldsTheCheck) {
  const PadCase& c = GetParam();
  LevelHarness level;
  ASSERT_TRUE(level.Load(
      "7", Pad(0, c.withDisabler ? R"(, "ImmobileCheckDisabler": {"collisionDetection": "Pad"})" : "")));
  level.Frames(3);
  level.game->StartGame();
  GameObject* ball = level.Ball();
  ASSERT_NE(ball, nullptr);
  // Four seconds on the pad: far longer than the 1.5 s a still ball may lie anywhere else.
  level.Frames(240);
  if (!c.withDisabler) {
    EXPECT_EQ(level.game->Tries(), 2) << "a still ball on a plain pad loses its run";
    return;
  }
  EXPECT_EQ(level.game->Tries(), 1);
  ASSERT_EQ(level.Ball(), ball) << "the same ball still lies on the pad";
  const Vec2 v = ball->GetComponent<Rigidbody2D>()->Velocity();
  EXPECT_LT(v.x * v.x + v.y * v.y, 1e-6f) << "and it lies still";
  EXPECT_FALSE(ball->GetComponent<Ball>()->ImmobileCheckEnabled());

  // Thrown off the pad, the ball is watched again as everywhere else.
  ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 5});
  ASSERT_TRUE(level.FramesUntil([&] { return ball->GetComponent<Ball>()->ImmobileCheckEnabled(); }, 30));
}

INSTANTIATE_TEST_SUITE_P(ImmobileCheckDisabler, PaddedRest,
                         ::testing::Values(PadCase{"Padded", true}, PadCase{"Plain", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bar under the ball's drop; `padded` gives it its own relay and the disabler.
std::string Bar(const std::string& name, float x, float y, float rotation, float length, bool padded) {
  std::string s = R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", " +
                  std::to_string(y) + R"(], "rotation": )" + std::to_string(rotation) +
                  R"(, "components": {"BoxCollider2D": {"size": [)" + std::to_string(length) +
                  R"(, 0.2], "friction": 1.0})";
  if (padded)
    s += R"(, "CollisionDetection": {}, "ImmobileCheckDisabler": {"collisionDetection": ")" + name + R"("})";
  return s + "}}";
}

struct CradleCase {
  const char* name;
  std::string elements;
};

// The shapes a level gives its cradle: a V padded on both sides, and a padded floor that
// slopes into a plain lip (the ball rests against the lip, touching both).
const CradleCase kCradles[] = {
    {"PaddedV",
     Bar("Left", -0.6f, 2.35f, -30, 1.6f, true) + ",\n" + Bar("Right", 0.6f, 2.35f, 30, 1.6f, true)},
    {"PaddedFloorPlainLip",
     Bar("Floor", 0.2f, 2.0f, 5, 2.4f, true) + ",\n" + Bar("Lip", -0.9f, 2.3f, 90, 0.6f, false)},
};

struct CradleWait {
  const CradleCase* cradle;
  float runLimit;  // the scene's longest run, in seconds
};

class CradleWaits : public ::testing::TestWithParam<CradleWait> {};

// A ball may lie in a padded cradle as long as the scene lets a run last: the immobility
// check stays off, but the run's own time limit (10 s unless the scene sets another) still
// ends it. A level whose ball waits longer sets its GameManager's `maxGameDuration`.
TEST_P(CradleWaits, AStillBallKeepsItsRunUntilTheRunsTimeLimitOnly) {
  const CradleWait& w = GetParam();
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", w.cradle->elements, 2, 60, w.runLimit));
  level.Frames(3);
  level.game->StartGame();
  GameObject* ball = level.Ball();
  ASSERT_NE(ball, nullptr);
  auto* body = ball->GetComponent<Rigidbody2D>();

  level.Frames(60 * 9);  // nine seconds: long past the 1.5 s a ball may lie still unpadded
  ASSERT_EQ(level.game->Tries(), 1) << "the padding keeps the still ball's run";
  ASSERT_EQ(level.Ball(), ball);
  EXPECT_LT(body->Velocity().LengthSquared(), Ball::kRestSpeed * Ball::kRestSpeed) << "and it lies still";
  EXPECT_GT(body->Position().y, 1.8f) << "in the cradle";
  EXPECT_FALSE(ball->GetComponent<Ball>()->ImmobileCheckEnabled());

  level.Frames(60 * 2);  // eleven seconds
  if (w.runLimit < 11) {
    EXPECT_EQ(level.game->Tries(), 2) << "the run's time limit ends the wait";
    EXPECT_TRUE(level.game->MaxDurationReached());
    return;
  }
  level.Frames(60 * 4);  // fifteen seconds
  EXPECT_EQ(level.game->Tries(), 1) << "a longer limit lets the ball wait on";
  EXPECT_FALSE(level.game->MaxDurationReached());
  EXPECT_EQ(level.Ball(), ball);
}

INSTANTIATE_TEST_SUITE_P(ImmobileCheckDisabler, CradleWaits,
                         ::testing::Values(CradleWait{&kCradles[0], 10}, CradleWait{&kCradles[0], 20},
                                           CradleWait{&kCradles[1], 10}, CradleWait{&kCradles[1], 20}),
                         [](const auto& info) {
                           return std::string(info.param.cradle->name) + "Limit" +
                                  std::to_string(static_cast<int>(info.param.runLimit));
                         });

class RubberSlope : public ::testing::TestWithParam<PadCase> {};

TEST_P(RubberSlope, AFrozenBallStaysOnAGentleSlopeWhereAFreeOneRollsOff) {
  const PadCase& c = GetParam();
  LevelHarness level;
  // Both pads hold the stillness check, so only the spin decides whether the ball stays.
  const std::string padded = R"(, "ImmobileCheckDisabler": {"collisionDetection": "Pad"})";
  const std::string rubber = R"(, "RotationDisabler": {"collisionDetection": "Pad"})";
  ASSERT_TRUE(level.Load("7", Pad(10, c.withDisabler ? padded + rubber : padded)));
  level.Frames(3);
  level.game->StartGame();
  GameObject* ball = level.Ball();
  ASSERT_NE(ball, nullptr);
  auto* body = ball->GetComponent<Rigidbody2D>();
  ASSERT_TRUE(level.FramesUntil([&] { return body->Position().y < 2.6f; }, 120)) << "it lands on the pad";
  level.Frames(120);
  if (!c.withDisabler) {
    EXPECT_FALSE(body->freezeRotation);
    EXPECT_LT(body->Position().x, -1.5f) << "a rolling ball runs down and off the 10-degree pad";
    return;
  }
  EXPECT_TRUE(body->freezeRotation) << "it does not spin while it touches the pad";
  EXPECT_GT(body->Position().x, -1.0f) << "it slid a little after landing and stopped on the pad";
  const Vec2 v = body->Velocity();
  EXPECT_LT(v.x * v.x + v.y * v.y, 1e-4f);
  EXPECT_EQ(level.game->Tries(), 1);

  body->SetVelocity({0, 5});
  ASSERT_TRUE(level.FramesUntil([&] { return !body->freezeRotation; }, 30))
      << "off the pad it may spin again";
}

INSTANTIATE_TEST_SUITE_P(RotationDisabler, RubberSlope,
                         ::testing::Values(PadCase{"Rubber", true}, PadCase{"Plain", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bw::test
