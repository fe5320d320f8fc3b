/*
 * Checks a level, keeps the solution run as a replay file and plays that file back to see whether
 * it ends the same way. One test plays back inside this process, with two small levels that differ
 * only in the angle of a hint; the other starts the game itself on a shipped level and reads its
 * exit code and output. Files pass through a scratch folder, where the check writes them and the
 * tests load, shorten or spoil them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameProcess.h"
#include "ScratchFolder.h"
#include "app/App.h"
#include "level-play/LevelHarness.h"
#include "levelcheck/AppLevelSession.h"
#include "levelcheck/LevelCheck.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"

namespace bw::test {
namespace {

// The ball drops onto the hint's rectangle; turned down to the right it rolls into the goal,
// turned the other way it never gets there.
std::string Fixture(float hintDegrees) {
  // The angle is spliced in between two raw strings. The tray holds one Rect entry, the same kind
  // the hint asks for.
  return R"({"objects": [
    {"name": "Shell", "prefab": "LevelShell", "overrides": {"GameManager": {"components": {"GameManager": {
      "levelSettings": {"MaxTries": 2, "MaxDuration": 60}, "maxGameDuration": 8}}},
      "Canvas/Tray/Entries": {"children": [{"name": "Rect", "prefab": "TrayItem",
        "components": {"DraggableUIItem": {"_draggableType": "Rect"}}}]}}},
    {"name": "Goal", "prefab": "Goal", "position": [3.2, 1.6]},
    {"name": "Hint1", "tag": "Hint", "position": [0.6, 3.6], "rotation": )" +
         std::to_string(hintDegrees) + R"(, "components": {"HintItem": {"draggableType": "Rect"}}}
  ]})";
}

// Used both for the check and for the playback: a replay names its level, so each app that runs it
// needs these files added.
void AddLevels(App& app) {
  app.Loader().AddFile("scenes/Solvable.json", Fixture(-25));
  app.Loader().AddFile("scenes/Broken.json", Fixture(25));
}

// Plays a replay back in a fresh game headless until the game would end the playback.
ReplayResult PlayBack(const Replay& replay, bool& finished) {
  LevelHarness harness;
  AddLevels(*harness.app);
  finished = false;
  // `finished` is still false here, so a replay that is refused fails the caller's check.
  if (!harness.app->StartReplay(replay, "check.json")) return {};
  // The bound stops a playback that never ends from hanging the test; `finished` then stays false.
  for (int i = 0; i < 6000 && !finished; ++i) {
    harness.app->StepFrame();
    finished = harness.app->ReplayFinished();
  }
  return harness.app->Replaying()->Outcome();
}

TEST(LevelCheckReplay, TheSolutionRunIsKeptAndPlaysBackToTheSameEnd) {
  auto folder = ScratchFolder("bw-check-replays");
  AppOptions options;
  LevelCheck check(AppLevelSession::Factory(options, AddLevels));
  check.SetRandomDrops(0);
  check.SetReplayFolder(folder);

  struct Case {
    const char* level;
    bool reached;
  } cases[] = {{"Solvable", true}, {"Broken", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    LevelCheckResult result = check.Check(c.level);
    // A level whose solution misses the goal is a result, not an error, so this holds for both
    // cases.
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_EQ(result.solutionReached, c.reached);
    EXPECT_EQ(result.replayPath, (folder / (std::string(c.level) + ".json")).string())
        << "a failing level's run is kept too, to be watched";
    std::string error;
    auto replay = ReplayFile::Load(result.replayPath, &error);
    ASSERT_TRUE(replay) << error;
    ASSERT_TRUE(replay->result);
    // The same end is compared three ways: as reported by the check, as stored in the file and as
    // played back.
    EXPECT_EQ(replay->result->completed, c.reached);
    EXPECT_EQ(replay->result->tries, result.solutionTries);
    EXPECT_EQ(replay->result->time, result.solutionTime);
    ASSERT_FALSE(replay->actions.empty());
    EXPECT_EQ(replay->actions[0].action, EReplayAction::Place);

    bool finished = false;
    ReplayResult played = PlayBack(*replay, finished);
    EXPECT_TRUE(finished) << "a headless playback ends by itself";
    EXPECT_EQ(played.completed, c.reached);
    EXPECT_EQ(played.tries, result.solutionTries);
    // For the failing level only completion and tries are compared. The solved one must match in
    // full, its time without any tolerance, so playback has to repeat the run exactly.
    if (c.reached) {
      EXPECT_EQ(played.time, result.solutionTime);
      EXPECT_EQ(played, *replay->result);
    }
  }
  std::filesystem::remove_all(folder);
}

TEST(LevelCheckReplay, TheGameWatchesAShippedLevelsCheckHeadlessAndSaysHowItEnded) {
  auto folder = ScratchFolder("bw-check-replays");
  LevelCheck check(AppLevelSession::Factory(AppOptions{}));
  check.SetRandomDrops(0);
  check.SetReplayFolder(folder);
  LevelCheckResult result = check.Check("1");
  ASSERT_TRUE(result.solutionReached);

  // The path is quoted so that a space in it does not split the argument.
  GameRun watched = RunGame("--headless --replay '" + result.replayPath + "'");
  EXPECT_EQ(watched.exitCode, App::kExitOk) << watched.output;
  EXPECT_NE(watched.output.find("replay of level 1: completed at try 1"), std::string::npos)
      << watched.output;
  EXPECT_NE(watched.output.find("as recorded"), std::string::npos) << watched.output;

  // The same run cut short before the ball is tapped: it ends, and says it did not get there.
  auto replay = ReplayFile::Load(result.replayPath);
  ASSERT_TRUE(replay);
  // Drops the last action, the tap, so the piece is still placed but the ball is never let go.
  replay->actions.pop_back();
  ASSERT_TRUE(ReplayFile::Save(*replay, folder / "short.json"));
  GameRun cut = RunGame("--headless --replay-wait 1 --replay '" + (folder / "short.json").string() + "'");
  // The file itself is valid, so this exit code differs from the one for bad input below.
  EXPECT_EQ(cut.exitCode, App::kExitReplayNotCompleted) << cut.output;
  EXPECT_NE(cut.output.find("not completed"), std::string::npos) << cut.output;

  // Three kinds of mistake: an action word that does not exist, a level that does not exist, and a
  // tray entry missing from a real level, which can only be noticed by looking into that level.
  // The message must name the file and field or the level.
  struct Case {
    const char* text;
    const char* says;
  } broken[] = {
      {R"({"version": 1, "level": "1", "actions": [{"tick": 3, "action": "fly"}]})",
       "bad.json: actions/0/action"},
      {R"({"version": 1, "level": "NoSuchLevel", "actions": []})", "NoSuchLevel"},
      {R"({"version": 1, "level": "1", "actions": [{"tick": 3, "action": "place", "kind": "Rect",
          "position": [0, 0], "entry": "Shell/Nowhere", "liftedAt": 2}]})",
       "bad.json: actions/0/entry: the level has no tray entry \"Shell/Nowhere\""},
  };
  for (const Case& c : broken) {
    { std::ofstream(folder / "bad.json") << c.text; }
    // The stream was closed at the end of its block, so the whole text is on disk before the game
    // opens it. Each case overwrites the same file.
    GameRun run = RunGame("--headless --replay '" + (folder / "bad.json").string() + "'");
    EXPECT_EQ(run.exitCode, App::kExitBadInput) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bw::test
