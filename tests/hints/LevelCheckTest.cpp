#include <gtest/gtest.h>

#include <algorithm>

#include "../level-play/LevelHarness.h"
#include "app/App.h"
#include "hints/AppLevelSession.h"
#include "hints/HintItem.h"
#include "hints/HintSystemManager.h"
#include "hints/LevelCheck.h"
#include "pieces/DraggableItem.h"
#include "pieces/DraggableSpawner.h"
#include "platform/core/Vec2.h"
#include "platform/di/Context.h"
#include "platform/scenes/BuildOrder.h"

namespace bw::test {
namespace {

// The ball drops from its platform onto the place of one rectangle; turned down to the right it
// rolls the ball into the goal, turned the other way it sends the ball away. `extra` adds fixed
// parts to the board.
std::string Fixture(float hintDegrees, Vec2 goal = {3.2f, 1.6f}, const std::string& extra = "") {
  return R"({"objects": [
    {"name": "Shell", "prefab": "LevelShell", "overrides": {"GameManager": {"components": {"GameManager": {
      "levelSettings": {"MaxTries": 2, "MaxDuration": 60}, "maxGameDuration": 8}}},
      "Canvas/Tray/Entries": {"children": [{"name": "Rect", "prefab": "TrayItem",
        "components": {"DraggableUIItem": {"_draggableType": "Rect"}}}]}}},
    {"name": "Goal", "prefab": "Goal", "position": [)" +
         std::to_string(goal.x) + ", " + std::to_string(goal.y) + R"(]},
    {"name": "Hint1", "tag": "Hint", "position": [0.6, 3.6], "rotation": )" +
         std::to_string(hintDegrees) + R"(,
      "components": {"HintItem": {"draggableType": "Rect"}}})" +
         extra + "\n]}";
}

LevelCheck FixtureCheck() {
  AppOptions options;
  options.buildOrder = {"Splash", "Home", "LevelSelection", "Solvable", "Broken"};
  return LevelCheck(AppLevelSession::Factory(options, [](App& app) {
    app.Loader().AddFile("scenes/Solvable.json", Fixture(-25));
    app.Loader().AddFile("scenes/Broken.json", Fixture(25));
    // The ball falls straight into the goal, and the ramp would only keep it away: no puzzle.
    app.Loader().AddFile("scenes/NoPuzzle.json", Fixture(-25, {0, 2.5f}));
    // A fixed block lies on the hint's place.
    app.Loader().AddFile("scenes/Covered.json",
                         Fixture(-25, {3.2f, 1.6f},
                                 R"(, {"name": "Block", "position": [1.2, 3.3], "components": {
                                     "BoxCollider2D": {"size": [0.4, 0.4]}}})"));
    // Works only at the exact spot: the goal is at the edge of where the ball lands.
    app.Loader().AddFile("scenes/Finicky.json", Fixture(-25, {2.4f, 2.2f}));
  }));
}

std::string Notes(const LevelCheckResult& r) {
  std::string notes;
  for (const std::string& n : r.notes) notes += n + "\n";
  return notes;
}

TEST(LevelCheck, EachRuleIsJudgedOnItsOwnFixture) {
  struct Case {
    const char* level;
    bool solvable, puzzle, droppable, robust;
  };
  const Case cases[] = {
      {"Solvable", true, true, true, true},
      {"Broken", false, true, true, false},
      // A covered place refuses the drop, so the solution cannot be put down at all.
      {"NoPuzzle", false, false, true, false},
      {"Covered", false, true, false, false},
      {"Finicky", true, true, true, false},
  };
  LevelCheck check = FixtureCheck();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    LevelCheckResult r = check.Check(c.level);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.hints.size(), 1u);
    EXPECT_EQ(r.solvable, c.solvable) << Notes(r);
    EXPECT_EQ(r.puzzle, c.puzzle) << Notes(r);
    EXPECT_EQ(r.droppable, c.droppable) << Notes(r);
    EXPECT_EQ(r.robust, c.robust) << Notes(r);
    bool all = c.solvable && c.puzzle && c.droppable && c.robust;
    EXPECT_EQ(r.Passed(), all);
    if (!all) EXPECT_FALSE(r.notes.empty()) << "a failed rule says why";
  }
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

namespace bw::test {
namespace {

// The numbered levels of the shipped build order, read when the tests are listed so that each
// level is a test of its own (and the levels are checked side by side).
std::vector<std::string> ShippedLevels() {
  std::vector<std::string> levels;
  BuildOrder order = BuildOrder::Load(BALLWORKS_ASSETS_DIR);
  for (int i = 0; i < order.Count(); ++i) {
    const std::string& name = order.Name(i);
    if (!name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      levels.push_back(name);
  }
  return levels;
}

class ShippedLevel : public ::testing::TestWithParam<std::string> {};

// The shipped levels keep the level rules: solvable at their hints, a puzzle without them,
// droppable, and not finicky.
TEST_P(ShippedLevel, PassesTheLevelCheck) {
  LevelCheck check(AppLevelSession::Factory(AppOptions{}, [](App&) {}));
  LevelCheckResult result = check.Check(GetParam());
  std::string notes;
  for (const std::string& note : result.notes) notes += "\n  " + note;
  EXPECT_TRUE(result.Passed()) << "level " << GetParam() << ": " << result.error << notes;
}

// The hint system shows a ghost whose place is free first, so each ghost must notice its own
// piece lying on its place.
TEST_P(ShippedLevel, EachHintGhostNoticesItsPieceOnItsPlace) {
  LevelHarness level({"Splash", "Home", "LevelSelection", GetParam()});
  ASSERT_TRUE(level.app->LoadScene(GetParam()));
  level.Frames(3);
  Scene& scene = *level.app->GetEngine().ActiveScene();
  auto* spawner = scene.GetSystem<di::Context>()->TryResolve<DraggableSpawner>();
  ASSERT_NE(spawner, nullptr);
  GameObject* hints = scene.Find("Hints");
  ASSERT_NE(hints, nullptr);
  auto* system = hints->GetComponent<HintSystemManager>();
  ASSERT_TRUE(system && !system->hints.empty());
  for (HintItem* ghost : system->hints) {
    ASSERT_NE(ghost, nullptr);
    GameObject* object = &ghost->GetGameObject();
    EXPECT_FALSE(ghost->IsColliding) << object->Name() << " is free at the start";
    DraggableItem& piece = spawner->SpawnDraggable(ghost->draggableType);
    piece.GetTransform().SetPosition(object->GetTransform().Position());
    piece.GetTransform().SetRotation(object->GetTransform().Rotation());
    piece.EnableItem(true);
    level.Frames(3);
    EXPECT_TRUE(ghost->IsColliding) << object->Name() << " sees its piece";
    piece.Dispose();
    level.Frames(3);
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedLevel, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return "Level" + info.param;
                         });

TEST(ShippedLevels, TheBuildOrderHoldsNumberedLevels) {
  LevelCheck check(AppLevelSession::Factory(AppOptions{}, [](App&) {}));
  EXPECT_EQ(check.NumberedLevels(), ShippedLevels()) << "the game and the test read the same order";
  EXPECT_FALSE(ShippedLevels().empty());
}

}  // namespace
}  // namespace bw::test
