/*
 * Runs the built level checker as a separate command and judges it by its exit code and printed
 * text. One test plays the same two levels with one worker and with four and compares the
 * verdicts, after Verdicts drops the line that names the workers. The other gives it an unknown
 * level and a malformed rework list, and expects exit code 2 with a message naming the cause.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameProcess.h"
#include "ScratchFolder.h"

namespace bw::test {
namespace {

GameRun LevelCheckTool(const std::string& arguments) {
  return RunCommand("'" + std::string(BALLWORKS_LEVELCHECK_BINARY) + "' " + arguments);
}

// The part of the output that is the verdict: everything but the line naming the workers.
std::string Verdicts(const std::string& output) {
  std::string kept;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    // The newline stays with its line, so "a\nb" splits into "a\n" and "b"; a last line without a
    // newline is kept too.
    std::string line = output.substr(start, end == std::string::npos ? std::string::npos : end - start + 1);
    if (line.find("worker(s)") == std::string::npos) kept += line;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return kept;
}

TEST(LevelCheckTool, ThePassIsTheSameWhateverTheNumberOfWorkers) {
  auto replays = ScratchFolder("bw-check-tool");
  const std::string args = "3 1 --drops 12 --replays '" + replays.string() + "'";
  GameRun alone = LevelCheckTool(args + " -j 1");
  GameRun side = LevelCheckTool(args + " -j 4");
  // Without this, two runs that both gave -1 would compare as equal.
  ASSERT_NE(alone.exitCode, -1) << alone.output;
  EXPECT_EQ(alone.exitCode, side.exitCode);
  EXPECT_EQ(Verdicts(alone.output), Verdicts(side.output));
  // Asking for 3 before 1 tells the asked order from a sorted one; rfind from 0 matches at the
  // very start alone.
  EXPECT_EQ(alone.output.rfind("3 ... ", 0), 0u) << "levels come in the order asked:\n" << alone.output;
  EXPECT_NE(alone.output.find("\n1 ... "), std::string::npos) << alone.output;
  EXPECT_TRUE(std::filesystem::exists(replays / "3.json"));
  std::filesystem::remove_all(replays);
}

TEST(LevelCheckTool, AnUnknownLevelOrABadReworkListStopsIt) {
  GameRun unknown = LevelCheckTool("NoSuchLevel --drops 0");
  EXPECT_EQ(unknown.exitCode, 2) << unknown.output;
  EXPECT_NE(unknown.output.find("unknown level \"NoSuchLevel\""), std::string::npos) << unknown.output;

  auto folder = ScratchFolder("bw-check-rework");
  std::filesystem::create_directories(folder);
  { std::ofstream(folder / "rework.json") << R"({"levels": [8]})"; }
  GameRun bad = LevelCheckTool("3 --drops 0 --rework '" + (folder / "rework.json").string() + "'");
  EXPECT_EQ(bad.exitCode, 2) << bad.output;
  EXPECT_NE(bad.output.find("rework.json: levels: expected a level name, got 8"), std::string::npos)
      << bad.output;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace bw::test
