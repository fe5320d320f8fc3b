/*
 * Plays whole levels headless and checks what a run does to the tries, the star, the pause and the
 * save. Each test loads a level from JSON pieces, lets a few frames pass with the ball on its
 * platform, calls StartGame and then steps frames until a condition holds or a frame limit runs
 * out. A lost run shows as Tries() going from 1 to 2; a completed one shows in the save's lists.
 * The pieces depend on their heights along x = 0, since the ball meets them in falling order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelHarness.h"
#include "elements/Breakable.h"
#include "elements/Goal.h"
#include "level-play/GameStatusManager.h"
#include "level-play/Signals.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/physics/Rigidbody2D.h"

namespace bw::test {
namespace {

// The platform of the level shell stands at (0, 6.4); a ball dropped from it falls straight down.
const std::string kGoalUnderThePlatform = R"({"name": "Goal", "prefab": "Goal", "position": [0, 1]})";
// A slot just wider than the ball: it comes to rest at the bottom instead of rolling away.
const std::string kSlot = R"({"name": "Floor", "position": [0, 0], "components": {
    "BoxCollider2D": {"size": [0.6, 0.5]}}},
    {"name": "Left wall", "position": [-0.4, 0.8], "components": {"BoxCollider2D": {"size": [0.2, 1.2]}}},
    {"name": "Right wall", "position": [0.4, 0.8], "components": {"BoxCollider2D": {"size": [0.2, 1.2]}}})";
// The disabler refers to its collision source by the object name "Floor", so the name and the
// reference have to change together.
const std::string kFloorThatHoldsTheBall = R"({"name": "Floor", "position": [0, 0], "components": {
    "BoxCollider2D": {"size": [6, 0.5]}, "CollisionDetection": {},
    "ImmobileCheckDisabler": {"collisionDetection": "Floor"}}})";
// Spans y 1.8 to 2.2, so a falling ball meets it before a goal at y 1. As a trigger it reports the
// touch without holding the ball up.
const std::string kObstacle = R"({"name": "Obstacle", "position": [0, 2], "components": {
    "BoxCollider2D": {"size": [3, 0.4], "isTrigger": true}, "Obstacle": {}}})";

// The harness's build order ends in "7", "8", which makes 8 the level to unlock. Tries() counts
// the run under way, so a first success leaves it at 1, within the default MaxTries of 2, and the
// star is granted.
TEST(LevelPlay, AGoalOnTheFirstRunEarnsTheStarAndUnlocksTheNextLevel) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", kGoalUnderThePlatform));
  level.Frames(30);
  EXPECT_NE(level.Ball(), nullptr) << "the ball waits on its platform";
  EXPECT_FALSE(level.game->GameInProgress);
  level.game->StartGame();
  EXPECT_TRUE(level.game->GameInProgress);
  ASSERT_TRUE(level.FramesUntil([&] { return Contains(level.Save().CompletedLevels, "7"); }, 600));
  EXPECT_EQ(level.game->Tries(), 1);
  EXPECT_TRUE(level.game->StarGranted());
  EXPECT_FALSE(level.game->GameInProgress);
  EXPECT_TRUE(Contains(level.Save().UnlockedLevels, "8"));
  EXPECT_EQ(level.Save().LevelsStars.at("7"), 1);
  EXPECT_EQ(level.Save().AvailableStars, 1);
  EXPECT_EQ(level.app->GameWide().Status().LevelsPassed, 1);
}

TEST(LevelPlay, AnObstacleCostsATryAndPutsAFreshBallOnThePlatform) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", kObstacle));
  // The handler captures this counter by reference, so it is declared before the subscription:
  // locals are destroyed in reverse order, and the counter outlives the handle.
  int hits = 0;
  auto subscription = level.game->OnObstacleHit().Subscribe([&] { ++hits; });
  level.Frames(10);
  GameObject* first = level.Ball();
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return hits > 0; }, 300));
  EXPECT_EQ(level.game->Tries(), 2);
  EXPECT_FALSE(level.game->GameInProgress);
  GameObject* next = level.Ball();
  ASSERT_NE(next, nullptr) << "the level never has zero balls";
  EXPECT_EQ(next, first) << "the pool hands out the ball it took back last";
  // The platform stands at y 6.4 and a waiting ball rests about 0.3 above it. The zero velocity
  // checked next matters because the pooled ball was falling when it was taken back.
  EXPECT_NEAR(next->GetTransform().Position().y, 6.7f, 0.05f);
  EXPECT_EQ(next->GetComponent<Rigidbody2D>()->Velocity(), Vec2{});
  level.Frames(60);
  EXPECT_EQ(hits, 1) << "a ball waiting on the platform loses nothing";
}

// Each half has its own block so that the first game is torn down before the second is built;
// Save() goes through the static DataCtrl::instance, which suits one living game at a time.
TEST(LevelPlay, ABallLyingStillLosesTheRunUnlessAnElementHoldsIt) {
  {
    LevelHarness level;
    // The walls' inner faces are at x -0.3 and 0.3, which leaves a gap of 0.6. The run's limit
    // stays at the default 10, so that stillness is noticed first.
    ASSERT_TRUE(level.Load("7", kSlot));
    level.Frames(5);
    level.game->StartGame();
    ASSERT_TRUE(level.FramesUntil([&] { return level.game->Tries() == 2; }, 600));
    EXPECT_FALSE(level.game->MaxDurationReached()) << "lost by lying still, not by the clock";
  }
  {
    LevelHarness level;
    ASSERT_TRUE(level.Load("7", kFloorThatHoldsTheBall, 2, 60, 4));
    level.Frames(5);
    level.game->StartGame();
    // These 180 frames must stay short of the run limit of 4 set above, yet be long enough for an
    // unsuspended immobility check to take the run. The 120 frames after them must reach the
    // limit.
    level.Frames(60 * 3);
    EXPECT_EQ(level.game->Tries(), 1) << "the floor suspends the immobility check";
    ASSERT_TRUE(level.FramesUntil([&] { return level.game->Tries() == 2; }, 120));
    EXPECT_TRUE(level.game->MaxDurationReached()) << "the run's clock ends it instead";
  }
}

TEST(LevelPlay, PauseFreezesTheLevelClockAndTwoPausesInOneFrameCancel) {
  LevelHarness level;
  // The run limit of 1 is short on purpose: the 120 frames spent paused below would use it up if
  // the clock kept running, as the last wait of this test shows once the pause is lifted.
  ASSERT_TRUE(level.Load("7", kFloorThatHoldsTheBall, 2, 60, 1));
  level.Frames(30);
  // The bus comes from the active scene's own context, so it can be looked up only after Load.
  auto& bus = *level.app->GetEngine().ActiveScene()->GetSystem<di::Context>()->TryResolve<di::SignalBus>();
  level.game->StartGame();
  bus.Fire(PauseGame{});
  // The pause state is read only after a frame has been stepped, and the clock value to compare
  // with is taken once the pause is in force.
  level.Frames(1);
  ASSERT_TRUE(level.game->Paused());
  float frozen = level.game->TimePassed();
  level.Frames(120);
  EXPECT_FLOAT_EQ(level.game->TimePassed(), frozen);
  EXPECT_EQ(level.game->Tries(), 1) << "the run's clock stands still while paused";
  bus.Fire(PauseGame{});
  bus.Fire(PauseGame{});
  level.Frames(1);
  EXPECT_TRUE(level.game->Paused()) << "two toggles leave the pause as it was";
  bus.Fire(PauseGame{});
  level.Frames(1);
  EXPECT_FALSE(level.game->Paused());
  ASSERT_TRUE(level.FramesUntil([&] { return level.game->Tries() == 2; }, 120));
}

TEST(LevelPlay, ASkippedLevelIsCompletedWithoutAStar) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", ""));
  level.Frames(3);
  // No run is started and no frame is stepped after this call, so the save has to be updated
  // within SkipLevel itself.
  level.game->SkipLevel("Unknown");
  EXPECT_TRUE(level.game->Skipped());
  EXPECT_FALSE(level.game->StarGranted());
  EXPECT_TRUE(Contains(level.Save().CompletedLevels, "7"));
  EXPECT_TRUE(Contains(level.Save().UnlockedLevels, "8"));
  // at() throws on a missing key, so the level needs a recorded entry of zero stars; having no
  // entry would fail here.
  EXPECT_EQ(level.Save().LevelsStars.at("7"), 0);
  EXPECT_EQ(level.Save().AvailableStars, 0);
}

TEST(LevelPlay, LeavingTheScreenLosesTheRun) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", ""));
  level.Frames(3);
  level.game->StartGame();
  // The bare shell has nothing below the platform to catch the ball. 300 frames end before the
  // default run limit of 10, so the clock cannot be what loses this run.
  ASSERT_TRUE(level.FramesUntil([&] { return level.game->Tries() == 2; }, 300))
      << "the ball fell off the board";
}

// The ball falls through the goal's centre and onto a spike just under it, within the goal's
// 0.2 s: the run is lost, and the goal must not credit that touch to the next ball, which waits
// on the platform (the pool hands out the same ball object again).
TEST(LevelPlay, ARunLostRightAfterTouchingTheGoalCompletesNothing) {
  LevelHarness level;
  // Spans y 0.1 to 0.5, with its top half a unit below the goal's centre at y 1.
  const std::string spikeUnderTheGoal = R"({"name": "Obstacle", "position": [0, 0.3], "components": {
      "BoxCollider2D": {"size": [3, 0.4], "isTrigger": true}, "Obstacle": {}}})";
  ASSERT_TRUE(level.Load("7", kGoalUnderThePlatform + ",\n" + spikeUnderTheGoal));
  Goal* goal = level.app->GetEngine().ActiveScene()->Find("Goal")->GetComponent<Goal>();
  ASSERT_NE(goal, nullptr);
  level.Frames(3);
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return level.game->Tries() == 2; }, 300)) << "the spike takes the run";
  // Sixty frames outlast the goal's 0.2 s, so a touch wrongly carried over to the waiting ball
  // would have completed the level by now.
  level.Frames(60);
  EXPECT_FALSE(goal->Reached());
  EXPECT_FALSE(Contains(level.Save().CompletedLevels, "7"));
  EXPECT_EQ(level.game->Tries(), 2);
}

TEST(LevelPlay, AGoalAfterTooManyTriesCompletesTheLevelWithoutTheStar) {
  LevelHarness level;
  // With MaxTries 1 a single lost run is enough: the obstacle at y 2 takes the first ball above
  // the goal, and the second run starts with Tries() at 2, past the limit.
  ASSERT_TRUE(level.Load("7", kGoalUnderThePlatform + ",\n" + kObstacle, 1));
  level.Frames(3);
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return level.game->Tries() == 2; }, 300));
  // Clears the way to the goal for the second run; left active, it would take every ball dropped
  // from the platform.
  level.app->GetEngine().ActiveScene()->Find("Obstacle")->SetActive(false);
  level.Frames(3);
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return Contains(level.Save().CompletedLevels, "7"); }, 600));
  EXPECT_FALSE(level.game->StarGranted());
  EXPECT_EQ(level.Save().LevelsStars.at("7"), 0);
  EXPECT_EQ(level.Save().AvailableStars, 0);
}

TEST(LevelPlay, ABreakableShattersAtTheFirstTouchAndIsBackAfterTheLostTry) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", R"({"name": "Block", "position": [0, 4], "components": {
      "SpriteRenderer": {"sprite": "Sprites/Elements/Breakable", "color": "#D55E00"},
      "BoxCollider2D": {"size": [1, 0.4]}, "Breakable": {}}})" +
                                  std::string(",\n") + kObstacle));
  // The same pointer is read before the shattering, after it and after the reset, which works
  // because the block is switched off and on again, not destroyed. It spans y 3.8 to 4.2, so the
  // ball breaks it first and then falls on to the obstacle.
  GameObject* block = level.app->GetEngine().ActiveScene()->Find("Block");
  level.Frames(3);
  level.game->StartGame();
  ASSERT_TRUE(level.FramesUntil([&] { return !block->ActiveSelf(); }, 200));
  EXPECT_EQ(level.game->Tries(), 1) << "shattering does not end the run";
  ASSERT_TRUE(level.FramesUntil([&] { return level.game->Tries() == 2; }, 300));
  // FramesUntil returns without a further step once the count has risen, so the block must be back
  // by the end of the frame that loses the try.
  EXPECT_TRUE(block->ActiveSelf());
}

}  // namespace
}  // namespace bw::test
