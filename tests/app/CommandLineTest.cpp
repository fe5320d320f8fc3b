/*
 * Checks how the command line is turned into the options the app starts with. Each test passes a
 * list of words through a small helper to the parser, then looks at the filled options and at the
 * result, which tells whether to run, the exit code and the message. The fixture puts real files
 * on disk because the parser checks some paths before the game starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Puts a program name in front, since the parser expects one at index 0 as main receives it. The
// pointers refer to the strings in `args`, which is the helper's own copy and lives until the
// parser has returned.
CommandLineResult ParseLine(std::vector<std::string> args, AppOptions& options) {
  args.insert(args.begin(), "ballworks");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  return CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), options);
}

// A folder for each test, named after it. The two paths are built from `folder`, so it has to be
// declared before them.
struct CommandLineTest : ::testing::Test {
  fs::path folder =
      fs::temp_directory_path() /
      ("bw-command-line-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::string script = (folder / "script.json").string();
  std::string aFile = (folder / "a-file").string();
  void SetUp() override {
    fs::create_directories(folder);
    std::ofstream(script) << "{}";
    // An existing file that is not a folder. It serves as a wrong data folder, and as a replay
    // path that exists, so those cases fail on the rule they are about.
    std::ofstream(aFile) << "x";
  }
};

// The screenshot and the data folder do not exist yet, and both are accepted; for a picture it is
// enough that its folder is there.
TEST_F(CommandLineTest, ReadsEveryOption) {
  AppOptions options;
  std::string shot = (folder / "shot.png").string();
  CommandLineResult result =
      ParseLine({"--headless", "--scene", "Home", "--frames", "12", "--screenshot", shot, "--data-dir",
                 (folder / "data").string(), "--width", "360", "--height", "640", "--script", script},
                options);
  ASSERT_TRUE(result.run) << result.message;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.scene, "Home");
  EXPECT_EQ(options.frames, 12);
  EXPECT_EQ(options.screenshotPath, shot);
  EXPECT_EQ(options.dataDir, (folder / "data").string());
  EXPECT_EQ(options.width, 360);
  EXPECT_EQ(options.height, 640);
  EXPECT_EQ(options.scriptPath, script);
}

TEST_F(CommandLineTest, AReplayEndsByItselfSoAHeadlessOneNeedsNoFrameCount) {
  AppOptions options;
  CommandLineResult result = ParseLine({"--headless", "--replay", script, "--replay-wait", "2.5"}, options);
  ASSERT_TRUE(result.run) << result.message;
  EXPECT_EQ(options.replayPath, script);
  // 2.5 has an exact value as a float, so plain equality is enough here.
  EXPECT_EQ(options.replayWaitSeconds, 2.5f);
  // The count stays at its default of -1; the replay is what ends the run.
  EXPECT_EQ(options.frames, -1);
}

TEST_F(CommandLineTest, PlainStartOpensTheDefaultWindow) {
  AppOptions options;
  ASSERT_TRUE(ParseLine({}, options).run);
  EXPECT_FALSE(options.headless);
  EXPECT_EQ(options.frames, -1);
  EXPECT_EQ(options.width, 540);
  EXPECT_EQ(options.height, 960);
}

// Covers missing values, values out of range, paths that lead nowhere, unknown options and options
// that exclude or need each other. For instance, --replay-wait is refused without --replay, and
// with it 4000 is refused because the range ends at 3600.
TEST_F(CommandLineTest, MistakesStopTheGameAndNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--headless"}, "--frames"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "many"}, "--frames"},
      {{"--width", "0"}, "--width"},
      {{"--height", "100000"}, "--height"},
      {{"--screenshot", "shot.jpg"}, ".png"},
      {{"--screenshot", "/no/such/folder/shot.png"}, "/no/such/folder"},
      {{"--script", "/no/such/script.json"}, "script.json"},
      {{"--data-dir", aFile}, "a-file"},
      {{"--speed", "2"}, "--speed"},
      {{"--replay", "/no/such/replay.json"}, "replay.json"},
      {{"--replay", aFile, "--scene", "Home"}, "--scene"},
      {{"--replay", aFile, "--script", script}, "--script"},
      {{"--replay-wait", "3"}, "--replay"},
      {{"--replay", aFile, "--replay-wait", "-1"}, "--replay-wait"},
      // "nan" passed the range check and "0" was refused with the largest double in the message.
      {{"--replay", aFile, "--replay-wait", "nan"},
       "--replay-wait: expected seconds from 0 to 3600, got nan"},
      {{"--replay", aFile, "--replay-wait", "inf"}, "expected seconds from 0 to 3600, got inf"},
      {{"--replay", aFile, "--replay-wait", "4000"}, "expected seconds from 0 to 3600, got 4000"},
      {{"--frames", "0"}, "--frames: expected a whole number of frames from 1, got 0"},
      {{"--frames", "1.5"}, "--frames: expected a whole number of frames from 1, got 1.5"},
      {{"--scene", "../../tmp/x"}, "--scene: expected a scene's name"},
  };
  for (const Case& c : cases) {
    // Fresh options for each case, so a value accepted in one cannot affect the next.
    AppOptions options;
    CommandLineResult result = ParseLine(c.args, options);
    EXPECT_FALSE(result.run) << c.args[0];
    EXPECT_NE(result.exitCode, 0) << c.args[0];
    EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
  }
}

// Help does not start the game either, so a caller has to read the exit code as well as `run` to
// tell it from a mistake.
TEST_F(CommandLineTest, HelpIsNotAFailure) {
  AppOptions options;
  CommandLineResult result = ParseLine({"--help"}, options);
  EXPECT_FALSE(result.run);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.message.find("--screenshot"), std::string::npos);
}

}  // namespace
}  // namespace bw
