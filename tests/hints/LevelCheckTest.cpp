#include <gtest/gtest.h>

#include "app/App.h"
#include "hints/AppLevelSession.h"
#include "hints/LevelCheck.h"

namespace bw::test {
namespace {

// The ball drops from its platform onto the place of one rectangle; turned down to the right it
// rolls the ball into the goal, turned the other way it sends the ball away.
std::string Fixture(float hintDegrees) {
  return R"({"objects": [
    {"name": "Shell", "prefab": "LevelShell", "overrides": {"GameManager": {"components": {"GameManager": {
      "levelSettings": {"MaxTries": 2, "MaxDuration": 60}, "maxGameDuration": 8}}}}},
    {"name": "Goal", "prefab": "Goal", "position": [2.8, 1.6]},
    {"name": "Hint1", "tag": "Hint", "position": [0.6, 3.6], "rotation": )" +
         std::to_string(hintDegrees) + R"(,
      "components": {"HintItem": {"draggableType": "Rect"}}}
  ]})";
}

LevelCheck FixtureCheck() {
  AppOptions options;
  options.buildOrder = {"Splash", "Home", "LevelSelection", "Solvable", "Broken"};
  return LevelCheck(AppLevelSession::Factory(options, [](App& app) {
    app.Loader().AddFile("scenes/Solvable.json", Fixture(-25));
    app.Loader().AddFile("scenes/Broken.json", Fixture(25));
  }));
}

TEST(LevelCheck, ALevelSolvedByItsOneHintPassesAndAnUnsolvableOneFails) {
  LevelCheck check = FixtureCheck();

  LevelCheckResult good = check.Check("Solvable");
  std::string notes;
  for (const std::string& n : good.notes) notes += n + "\n";
  EXPECT_TRUE(good.error.empty()) << good.error;
  ASSERT_EQ(good.hints.size(), 1u);
  EXPECT_TRUE(good.solvable) << notes;
  EXPECT_TRUE(good.puzzle) << notes;
  EXPECT_TRUE(good.droppable) << notes;
  EXPECT_TRUE(good.robust) << notes;
  EXPECT_TRUE(good.Passed());

  LevelCheckResult broken = check.Check("Broken");
  EXPECT_FALSE(broken.solvable);
  EXPECT_TRUE(broken.puzzle);
  EXPECT_FALSE(broken.Passed());
  EXPECT_FALSE(broken.notes.empty()) << "a failed rule says why";
}

TEST(LevelCheck, AnUnknownLevelIsAnErrorAndTheNumberedLevelsAreTheDefault) {
  LevelCheck check = FixtureCheck();
  EXPECT_FALSE(check.Exists("NoSuchLevel"));
  LevelCheckResult missing = check.Check("NoSuchLevel");
  EXPECT_FALSE(missing.error.empty());
  EXPECT_FALSE(missing.Passed());

  AppOptions options;
  options.buildOrder = {"Splash", "Home", "1", "LevelSelection", "12"};
  EXPECT_EQ(LevelCheck(AppLevelSession::Factory(options)).NumberedLevels(),
            (std::vector<std::string>{"1", "12"}));
}

}  // namespace
}  // namespace bw::test
