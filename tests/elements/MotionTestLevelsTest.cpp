/*
 * Plays a set of one-element test levels twice: with the element the ball must reach the goal on
 * the first try, and with it switched off the try must be lost. Together the two runs show that
 * the element is what wins the level. Both go through PlayWithATap, which starts the run by a
 * scripted tap on the ball instead of calling StartGame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "app/ScriptCommand.h"
#include "level-play/LevelHarness.h"

namespace bw::test {
namespace {

struct TestLevel {
  const char* scene;
  // The element that wins the level: without it the ball falls off the board. The arrow
  // spawner's level is won by passing between its arrows, so it has none.
  const char* element;
};

// GoogleTest finds this by argument-dependent lookup and prints the scene's name in failure
// messages.
void PrintTo(const TestLevel& c, std::ostream* os) { *os << c.scene; }

class MotionTestLevels : public ::testing::TestWithParam<TestLevel> {
 protected:
  // Loads the level, taps its ball and plays until the save lists the level or 900 frames pass.
  bool PlayWithATap(LevelHarness& level, bool withElement) {
    std::string name = GetParam().scene;
    if (!level.app->LoadScene(name)) return false;
    Scene& scene = *level.app->GetEngine().ActiveScene();
    level.game = scene.Find("Shell/GameManager")->GetComponent<GameManager>();
    // Switched off before any frame runs, so the element has no chance to act.
    if (!withElement) scene.Find(GetParam().element)->SetActive(false);
    level.Frames(20);
    if (!level.Ball()) return false;
    // The tap is scheduled for the next frame, at the place where the ball rests after 20 frames.
    long frame = level.app->GetEngine().GetTime().FrameCount() + 1;
    level.app->Script().Add(ScriptCommand{.frame = frame, .point = level.Ball()->GetTransform().Position()});
    level.Frames(3);
    EXPECT_TRUE(level.game->GameInProgress) << "the tap on the ball starts the run";
    return level.FramesUntil(
               [&] {
                 // A second try also ends the wait, so a lost run does not use up all 900 frames;
                 // the test of Tries() afterwards turns that into false.
                 const auto& levels = level.Save().CompletedLevels;
                 return std::find(levels.begin(), levels.end(), name) != levels.end() ||
                        level.game->Tries() > 1;
               },
               900) &&
           level.game->Tries() == 1;
  }
};

TEST_P(MotionTestLevels, TappingTheBallReachesTheGoalAndTheSaveShowsTheLevelCompleted) {
  LevelHarness level({"Splash", "Home", "LevelSelection", GetParam().scene});
  ASSERT_TRUE(PlayWithATap(level, true));
  EXPECT_EQ(level.Save().LevelsStars.at(GetParam().scene), 1) << "won on the first try";
}

TEST_P(MotionTestLevels, WithoutItsElementTheLevelIsLost) {
  // Must come first: PlayWithATap would pass the null name to Find.
  if (!GetParam().element) GTEST_SKIP() << "a hazard, not a way to the goal";
  LevelHarness level({"Splash", "Home", "LevelSelection", GetParam().scene});
  EXPECT_FALSE(PlayWithATap(level, false));
  // PlayWithATap also returns false on a timeout or a failed load; two tries prove a real loss.
  EXPECT_EQ(level.game->Tries(), 2);
  EXPECT_TRUE(level.Save().CompletedLevels.empty());
}

INSTANTIATE_TEST_SUITE_P(Elements, MotionTestLevels,
                         ::testing::Values(TestLevel{"TestPortals", "Portals"},
                                           TestLevel{"TestSpeedArc", "SpeedArc"},
                                           TestLevel{"TestRotating", "RotatingBar"},
                                           TestLevel{"TestRotatingCircle", "RotatingCircle"},
                                           TestLevel{"TestRotator", "Rotator"},
                                           TestLevel{"TestArrowSpawner", nullptr}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace bw::test
