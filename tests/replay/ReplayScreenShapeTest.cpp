#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "ScratchFolder.h"
#include "app/App.h"
#include "levelcheck/AppLevelSession.h"
#include "levelcheck/LevelCheck.h"

namespace bw {
namespace {

using test::GameRun;
using test::RunGame;
using test::ScratchFolder;

// Levels whose solutions pass close to the board's edge: on a screen whose edges were the rule,
// a taller phone lost them and a wider tablet let a stray ball live on.
TEST(ReplayOnEveryScreen, ARecordedVisitEndsTheSameAtAnySize) {
  auto folder = ScratchFolder("bw-shape-replays");
  LevelCheck check(AppLevelSession::Factory(AppOptions{}));
  check.SetRandomDrops(0);
  check.SetReplayFolder(folder);
  const struct {
    int width;
    int height;
  } shapes[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}, {1920, 1080}, {300, 900}};
  for (const char* level : {"2", "9", "13"}) {
    LevelCheckResult result = check.Check(level);
    ASSERT_TRUE(result.solutionReached) << level;
    for (const auto& shape : shapes) {
      const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
      SCOPED_TRACE(std::string("level ") + level + " at " + size);
      GameRun run = RunGame("--headless --replay '" + result.replayPath + "' --width " +
                            std::to_string(shape.width) + " --height " + std::to_string(shape.height));
      EXPECT_EQ(run.exitCode, App::kExitOk) << run.output;
      EXPECT_NE(run.output.find("completed at try 1"), std::string::npos) << run.output;
      EXPECT_NE(run.output.find("as recorded"), std::string::npos) << run.output;
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bw
