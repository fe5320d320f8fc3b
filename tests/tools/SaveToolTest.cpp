/*
 * Takes a save through the command-line inspector and back: bytes written by the game's own code
 * are dumped to JSON, written to a second file and compared as Data. It then feeds the tool bad
 * input, which must fail without harming that second file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "persistence/Data.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/TempFolder.h"

namespace bw {
namespace {

// The inspector is built beside the game.
std::filesystem::path SaveTool() {
  return std::filesystem::path(BALLWORKS_BINARY).parent_path() / "ballworks-save";
}

TEST(SaveTool, DumpThenWriteGivesTheSameSaveAndBadInputFailsClearly) {
  // A build without the inspector skips the test instead of failing it.
  if (!std::filesystem::exists(SaveTool())) GTEST_SKIP() << "the inspector was not built: " << SaveTool();
  test::TempFolder temp;
  Data progress = Data::Default();
  progress.AvailableStars = 3;
  progress.UnlockedBalls.push_back("Gold");
  // The result of Write is false when it succeeded.
  ASSERT_FALSE(AtomicFile::Write(temp / "game.dat", progress.ToBytes()));
  const std::string tool = SaveTool().string();

  const test::GameRun dump = test::RunCommand(tool + " dump " + (temp / "game.dat").string() + " > " +
                                              (temp / "save.json").string());
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  const test::GameRun written = test::RunCommand(tool + " write " + (temp / "copy.dat").string() + " < " +
                                                 (temp / "save.json").string());
  ASSERT_EQ(written.exitCode, 0) << written.output;
  EXPECT_EQ(Data::FromBytes(AtomicFile::Read(temp / "copy.dat").Value()), progress);

  // The JSON lacks a required field. A pipeline's exit code is that of its last command, so this
  // is the tool's, not echo's.
  const test::GameRun bad = test::RunCommand("echo '{\"UnlockedLevels\": [\"1\"]}' | " + tool + " write " +
                                             (temp / "copy.dat").string());
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.output.find("\"UnlockedLevelsRange\" is required"), std::string::npos) << bad.output;
  // The target already held a good save, and the refused write must leave it as it was.
  EXPECT_EQ(Data::FromBytes(AtomicFile::Read(temp / "copy.dat").Value()), progress);
  EXPECT_NE(test::RunCommand(tool + " dump").exitCode, 0);
}

}  // namespace
}  // namespace bw
