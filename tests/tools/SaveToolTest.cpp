#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "persistence/Data.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/TempFolder.h"

namespace bw {
namespace {

// The inspector is built beside the game.
std::filesystem::path SaveTool() {
  return std::filesystem::path(BALLWORKS_BINARY).parent_path() / "ballworks-save";
}

struct ToolRun {
  int status;
  std::string output;
};

ToolRun Shell(const std::string& command) {
  ToolRun run{-1, {}};
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(SaveTool, DumpThenWriteGivesTheSameSaveAndBadInputFailsClearly) {
  if (!std::filesystem::exists(SaveTool())) GTEST_SKIP() << "the inspector was not built: " << SaveTool();
  test::TempFolder temp;
  Data progress = Data::Default();
  progress.AvailableStars = 3;
  progress.UnlockedBalls.push_back("Gold");
  ASSERT_FALSE(AtomicFile::Write(temp / "game.dat", progress.ToBytes()));
  const std::string tool = SaveTool().string();

  const ToolRun dump =
      Shell(tool + " dump " + (temp / "game.dat").string() + " > " + (temp / "save.json").string());
  ASSERT_EQ(dump.status, 0) << dump.output;
  const ToolRun written =
      Shell(tool + " write " + (temp / "copy.dat").string() + " < " + (temp / "save.json").string());
  ASSERT_EQ(written.status, 0) << written.output;
  EXPECT_EQ(Data::FromBytes(AtomicFile::Read(temp / "copy.dat").Value()), progress);

  const ToolRun bad =
      Shell("echo '{\"UnlockedLevels\": [\"1\"]}' | " + tool + " write " + (temp / "copy.dat").string());
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.output.find("\"UnlockedLevelsRange\" is required"), std::string::npos) << bad.output;
  EXPECT_EQ(Data::FromBytes(AtomicFile::Read(temp / "copy.dat").Value()), progress);
  EXPECT_NE(Shell(tool + " dump").status, 0);
}

}  // namespace
}  // namespace bw
