#include <gtest/gtest.h>

#include <algorithm>

#include "app/App.h"
#include "levelcheck/AppLevelSession.h"
#include "levelcheck/LevelCheck.h"

namespace bw::test {
namespace {

// The ball drops from its platform onto the place of one rectangle; turned down to the right it
// rolls the ball into the goal, turned the other way it sends the ball away. The goal is wide
// enough that a finger's error still gets there.
struct Fixture {
  Vec2 hint{0.2f, 3.6f};
  float hintDegrees = -30;
  Vec2 goal{2.8f, 1.6f};
  float goalScale = 1.5f;
  int maxTries = 2;
  std::string entries = R"({"name": "Rect", "prefab": "TrayItem",
        "components": {"DraggableUIItem": {"_draggableType": "Rect"}}})";
  std::string ghosts = R"(, {"name": "Hint1", "tag": "Hint", "position": [HINT], "rotation": ROTATION,
      "components": {"HintItem": {"draggableType": "Rect"}}})";
  // Fixed parts, a hint system, the level's intent.
  std::string extra;

  std::string Text() const {
    std::string ghostText = ghosts;
    if (auto at = ghostText.find("ROTATION"); at != std::string::npos)
      ghostText.replace(at, 8, std::to_string(hintDegrees));
    if (auto at = ghostText.find("HINT"); at != std::string::npos)
      ghostText.replace(at, 4, std::to_string(hint.x) + ", " + std::to_string(hint.y));
    return R"({"objects": [
    {"name": "Shell", "prefab": "LevelShell", "overrides": {"GameManager": {"components": {"GameManager": {
      "levelSettings": {"MaxTries": )" +
           std::to_string(maxTries) + R"(, "MaxDuration": 60}, "maxGameDuration": 8}}},
      "Canvas/Tray/Entries": {"children": [)" +
           entries + R"(]}}},
    {"name": "Goal", "prefab": "Goal", "position": [)" +
           std::to_string(goal.x) + ", " + std::to_string(goal.y) + "], \"scale\": [" +
           std::to_string(goalScale) + ", " + std::to_string(goalScale) + "]}" + ghostText + extra + "\n]}";
  }
};

const char* kSecondRect = R"(, {"name": "Rect2", "prefab": "TrayItem",
        "components": {"DraggableUIItem": {"_draggableType": "Rect"}}})";

// Every fixture level; all but "Unlisted" stand in the build order.
void AddLevels(App& app) {
  auto add = [&](const std::string& name, const Fixture& f) {
    app.Loader().AddFile("scenes/" + name + ".json", f.Text());
  };
  add("Solvable", {});
  add("Broken", {.hintDegrees = 30});
  // The ball falls straight into the goal, and the ramp would only keep it away: no puzzle.
  add("NoPuzzle", {.goal = {0, 1.5f}, .goalScale = 1});
  // A fixed block lies on the hint's place.
  add("Covered", {.extra = R"(, {"name": "Block", "position": [0.6, 3.37], "components": {
                                     "BoxCollider2D": {"size": [0.4, 0.4]}}})"});
  // A fixed block lies just beside the hint's place: aimed at, the piece often turns red.
  add("Crowded", {.extra = R"(, {"name": "Block", "position": [0.2, 3.1], "components": {
                                     "BoxCollider2D": {"size": [0.4, 0.2]}}})"});
  // Works only at the exact spot: the ball lands near the rectangle's upper end, so a little to
  // the right it misses it, and the goal lies at the edge of where the ball flies.
  add("Finicky", {.hint = {0.6f, 3.6f}, .goal = {3.2f, 1.6f}});
  // The same, but the level says the angle is its idea: only its shifts are tried.
  add("ExactAngle",
      {.extra = R"(, {"name": "Hints", "components": {"LevelIntent": {"exactAngle": ["Hint1"]}}})"});
  // A second, wide goal on the left: many a rectangle dropped under the ball's start and turned
  // the other way sends the ball there.
  add("Skippable",
      {.extra = R"(, {"name": "Wide", "prefab": "Goal", "position": [-3.2, 0], "scale": [3, 3]})"});
  // A second rectangle that the solution lists but does not need.
  add("Redundant", {.entries = Fixture{}.entries + kSecondRect,
                    .ghosts = Fixture{}.ghosts + R"(, {"name": "Hint2", "tag": "Hint", "position": [-3, -2],
      "components": {"HintItem": {"draggableType": "Rect"}}})"});
  // The same two listed, and the wide goal on the left: one rectangle turned the other way is
  // a short cut past the second.
  add("ShortCut", {.entries = Fixture{}.entries + kSecondRect,
                   .ghosts = Fixture{}.ghosts + R"(, {"name": "Hint2", "tag": "Hint", "position": [2.5, -3.5],
      "components": {"HintItem": {"draggableType": "Rect"}}})",
                   .extra = R"(, {"name": "Wide", "prefab": "Goal", "position": [-3, 0], "scale": [4, 4]})"});
  add("TooManyTries", {.maxTries = 9});
  // A second rectangle in the tray that no hint uses: fine only when marked a decoy.
  add("Unused", {.entries = Fixture{}.entries + kSecondRect});
  add("Decoy", {.entries = Fixture{}.entries + kSecondRect,
                .extra = R"(, {"name": "Hints", "components": {"LevelIntent": {
                    "decoys": ["Shell/Canvas/Tray/Entries/Rect2"]}}})"});
  // A declared second solution that does not reach the goal.
  add("BadSecond", {.extra = R"(, {"name": "Second", "tag": "Hint", "active": false, "position": [-2, 0],
      "components": {"HintItem": {"draggableType": "Rect"}}},
      {"name": "Hints", "components": {"LevelIntent": {"secondSolution": ["Second"]}}})"});
  // A lift that its tray entry hands out mirrored, its back wall on the left: a block lies a
  // finger's error off where the back wall would be unmirrored, and well clear of the piece as
  // the tray gives it.
  add("MirroredLift",
      {.hint = {0, 1},
       .hintDegrees = 0,
       .entries = R"({"name": "Lift", "prefab": "TrayItem", "components": {
        "DraggableUIItem": {"_draggableType": "MovingRect", "_reverseDirection": true}}})",
       .ghosts = R"(, {"name": "Hint1", "tag": "Hint", "position": [HINT], "rotation": ROTATION,
      "components": {"HintItem": {"draggableType": "MovingRect"}}})",
       .extra = R"(, {"name": "Block", "position": [1.25, 1.76], "components": {
                                     "BoxCollider2D": {"size": [0.2, 0.2]}}})"});
  add("Unlisted", {});
  app.Loader().AddFile("scenes/Garbled.json",
                       R"({"objects": [{"name": "Goal", "prefab": "Goal", "position": "here"}]})");
}

LevelCheck FixtureCheck(int drops = 0) {
  AppOptions options;
  options.buildOrder = {"Splash",    "Home",      "LevelSelection", "Solvable",     "Broken",
                        "NoPuzzle",  "Covered",   "Crowded",        "Finicky",      "ExactAngle",
                        "Skippable", "Redundant", "ShortCut",       "TooManyTries", "Unused",
                        "Decoy",     "BadSecond", "MirroredLift",   "Garbled"};
  LevelCheck check(AppLevelSession::Factory(options, AddLevels));
  check.SetRandomDrops(drops);
  check.SetWorkers(2);
  return check;
}

std::string Notes(const LevelCheckResult& r) {
  std::string notes;
  for (const std::string& n : r.notes) notes += n + "\n";
  return notes;
}

bool Noted(const LevelCheckResult& r, const std::string& fragment) {
  return std::any_of(r.notes.begin(), r.notes.end(),
                     [&](const std::string& n) { return n.find(fragment) != std::string::npos; });
}

TEST(LevelCheck, EachRuleIsJudgedOnItsOwnFixture) {
  struct Case {
    const char* level;
    bool solvable, puzzle, droppable, tolerant, sane;
    const char* note;
  };
  const Case cases[] = {
      {"Solvable", true, true, true, true, true, nullptr},
      {"Broken", false, true, true, false, true, "with the solution"},
      // A covered place refuses the drop, so the solution cannot be put down at all.
      {"NoPuzzle", false, false, true, false, true, "with no piece placed the ball reaches the goal"},
      {"Covered", false, true, false, false, true, "overlaps something fixed"},
      {"Crowded", true, true, false, true, true, "turns red in"},
      {"Finicky", true, true, true, false, true, "finicky"},
      {"TooManyTries", true, true, true, true, false, "MaxTries is 9"},
      {"Unused", true, true, true, true, false, "Shell/Canvas/Tray/Entries/Rect2 is used by no hint"},
      {"Decoy", true, true, true, true, true, nullptr},
      {"BadSecond", false, true, true, false, true, "with the second solution"},
      {"Unlisted", true, true, true, true, false, "not in the build order"},
  };
  std::vector<std::string> levels;
  for (const Case& c : cases) levels.push_back(c.level);
  std::vector<LevelCheckResult> results = FixtureCheck().CheckAll(levels);
  ASSERT_EQ(results.size(), levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const Case& c = cases[i];
    const LevelCheckResult& r = results[i];
    SCOPED_TRACE(c.level);
    ASSERT_EQ(r.level, c.level) << "verdicts come in the order asked";
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_FALSE(r.hints.empty());
    EXPECT_EQ(r.solvable, c.solvable) << Notes(r);
    EXPECT_EQ(r.puzzle, c.puzzle) << Notes(r);
    EXPECT_EQ(r.droppable, c.droppable) << Notes(r);
    EXPECT_EQ(r.tolerant, c.tolerant) << Notes(r);
    EXPECT_EQ(r.sane, c.sane) << Notes(r);
    if (c.note) EXPECT_TRUE(Noted(r, c.note)) << Notes(r);
    if (!c.note) EXPECT_TRUE(r.notes.empty()) << Notes(r);
    if (!(c.solvable && c.puzzle && c.droppable && c.tolerant && c.sane)) EXPECT_FALSE(r.Passed());
  }
  // What the figures say for the tolerant and the finicky level.
  EXPECT_EQ(results[0].shifts.good, results[0].shifts.tried);
  EXPECT_EQ(results[0].turns.tried, 2);
  EXPECT_EQ(results[0].clearance.good, 8);
  EXPECT_LT(results[5].shifts.Share(), LevelCheck::kMinTolerance);
}

TEST(LevelCheck, APieceItsEntryMirrorsIsHeldMirroredOverItsPlace) {
  std::vector<LevelCheckResult> results = FixtureCheck().CheckAll({"MirroredLift"});
  ASSERT_EQ(results.size(), 1u);
  ASSERT_TRUE(results[0].error.empty()) << results[0].error;
  EXPECT_EQ(results[0].clearance.good, 8) << Notes(results[0]);
}

TEST(LevelCheck, APieceTheSolutionDoesNotNeedIsFound) {
  LevelCheckResult r = FixtureCheck().Check("Redundant");
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_TRUE(r.solvable) << Notes(r);
  EXPECT_FALSE(r.everyPieceNeeded);
  EXPECT_EQ(r.subsets.tried, 2) << "{1} and {2}";
  EXPECT_EQ(r.subsets.good, 1) << "only hint 2 alone fails";
  EXPECT_TRUE(Noted(r, "hints 1 alone solve it")) << Notes(r);
  EXPECT_FALSE(r.Passed());
}

TEST(LevelCheck, AnAngleThatIsTheIdeaIsNotTurned) {
  LevelCheckResult r = FixtureCheck().Check("ExactAngle");
  EXPECT_EQ(r.turns.tried, 0);
  EXPECT_EQ(r.shifts.tried + r.shiftsRefused, 8);
  EXPECT_TRUE(r.tolerant) << Notes(r);
}

// Random drops are drawn from a seed of the level's own, so the figures repeat exactly, and
// they come out the same whether the runs start from copies of one loaded level in worker
// processes or each from a fresh game.
TEST(LevelCheck, RandomDropsFindASkipAndRepeatExactly) {
  LevelCheck check = FixtureCheck(48);
  LevelCheckResult skippable = check.Check("Skippable");
  EXPECT_TRUE(skippable.solvable) << Notes(skippable);
  EXPECT_EQ(skippable.drops.tried, 48);
  EXPECT_GT(skippable.drops.Share(), LevelCheck::kMaxSkipShare) << Notes(skippable);
  EXPECT_GT(skippable.farSolves, 0);
  EXPECT_FALSE(skippable.noSkip);
  EXPECT_TRUE(Noted(skippable, "random drops solve it")) << Notes(skippable);
  ASSERT_EQ(skippable.solvingDrops.size(), static_cast<std::size_t>(skippable.drops.good));
  EXPECT_EQ(std::count_if(skippable.solvingDrops.begin(), skippable.solvingDrops.end(),
                          [](const std::string& d) { return d.ends_with("(far from every hint)"); }),
            skippable.farSolves);

  // Each run in a fresh game of this process instead of copies of one loaded level.
  check.SetWorkers(0);
  LevelCheckResult again = check.Check("Skippable");
  EXPECT_EQ(again.drops.good, skippable.drops.good);
  EXPECT_EQ(again.farSolves, skippable.farSolves);
  EXPECT_EQ(again.notes, skippable.notes);
  EXPECT_EQ(again.solvingDrops, skippable.solvingDrops);

  LevelCheckResult fair = check.Check("Solvable");
  EXPECT_LE(fair.drops.Share(), LevelCheck::kMaxSkipShare) << Notes(fair);
  EXPECT_TRUE(fair.noSkip) << Notes(fair);
  EXPECT_EQ(fair.shortSolves, 0);

  // Two pieces listed, one enough: drops of one rectangle are short cuts, each named; the wide
  // goal takes them from places a finger's error around too.
  LevelCheckResult shortCut = check.Check("ShortCut");
  EXPECT_GT(shortCut.shortSolves, 0) << ::testing::PrintToString(shortCut.solvingDrops);
  EXPECT_FALSE(shortCut.noSkip);
  EXPECT_TRUE(Noted(shortCut, "with fewer pieces than the solution's 2")) << Notes(shortCut);
  EXPECT_EQ(std::count_if(shortCut.solvingDrops.begin(), shortCut.solvingDrops.end(),
                          [](const std::string& d) { return d.ends_with(": a short cut)"); }),
            shortCut.shortSolves);
}

TEST(LevelCheck, AMissingLevelIsUnknownAndABrokenOneSaysWhy) {
  LevelCheck check = FixtureCheck();
  std::vector<LevelCheckResult> r = check.CheckAll({"NoSuchLevel", "Garbled"});
  EXPECT_TRUE(r[0].missing);
  EXPECT_FALSE(r[0].Passed());
  EXPECT_FALSE(r[1].missing) << "a level that does not load is no unknown level";
  EXPECT_NE(r[1].error.find("assets/scenes/Garbled.json"), std::string::npos) << r[1].error;
  EXPECT_NE(r[1].error.find("position"), std::string::npos) << r[1].error;
  EXPECT_FALSE(r[1].Passed());

  AppOptions options;
  options.buildOrder = {"Splash", "Home", "1", "LevelSelection", "12"};
  EXPECT_EQ(LevelCheck(AppLevelSession::Factory(options)).NumberedLevels(),
            (std::vector<std::string>{"1", "12"}));
}

}  // namespace
}  // namespace bw::test
