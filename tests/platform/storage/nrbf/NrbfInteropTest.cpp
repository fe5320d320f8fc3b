// Save interoperability with an independent implementation of the format: the runtime's own binary
// formatter, run by mono. Skipped where mono and its C# compiler are not installed
// (Debian: mono-mcs, mono-runtime).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "persistence/Data.h"
#include "platform/storage/nrbf/Reader.h"
#include "platform/storage/nrbf/Writer.h"

namespace bw::nrbf {
namespace {

namespace fs = std::filesystem;

// The status stays -1 when the command could not be started; otherwise it is what pclose returned,
// which is zero only for a normal exit with code 0.
struct ShellRun {
  int status = -1;
  std::string output;
};

// Runs a command and collects what it prints. Line ends at the tail are cut off, so the output can
// be compared with a plain string.
ShellRun Shell(const std::string& command) {
  ShellRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  // Reads to the end before closing, since a command with much to print would otherwise block on a
  // full pipe or be cut off.
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    run.output.append(buffer.data(), n);
  run.status = pclose(pipe);
  while (!run.output.empty() && (run.output.back() == '\n' || run.output.back() == '\r'))
    run.output.pop_back();
  return run;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Compiles the C# peer for each test into a folder of its own, and hands it work by command line
// and files. The peer answers with a one-line description of the object graph, which the tests
// compare.
class NrbfInterop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Shell("command -v mono && command -v mcs").status != 0)
      GTEST_SKIP() << "mono or mcs is not installed";
    _dir = fs::temp_directory_path() / ("ballworks-nrbf-peer-" + std::to_string(::getpid()));
    fs::create_directories(_dir);
    // The peer's source is found relative to this file, so the source tree must be present when
    // the test runs.
    const fs::path source = fs::path(__FILE__).parent_path() / "peer" / "NrbfPeer.cs";
    // The output name also becomes the assembly name, which the runtime writes into its files; the
    // check on Library() below depends on it.
    ShellRun build = Shell("mcs -nologo -out:" + (_dir / "Ballworks.exe").string() + " " + source.string());
    ASSERT_EQ(build.status, 0) << build.output;
  }
  void TearDown() override {
    std::error_code ignored;
    // Also runs after a skipped SetUp, when no folder has been chosen yet.
    if (!_dir.empty()) fs::remove_all(_dir, ignored);
  }

  ShellRun Peer(const std::string& arguments) {
    return Shell("mono " + (_dir / "Ballworks.exe").string() + " " + arguments);
  }
  fs::path File(const char* name) const { return _dir / name; }

  fs::path _dir;
};

TEST_F(NrbfInterop, RuntimeReadsTheGameSave) {
  // The untouched default comes first, because its empty list and empty map are cases the second
  // save does not have.
  Data data = Data::Default();
  WriteBytes(File("new.dat"), data.ToBytes());
  ShellRun fresh = Peer("describe " + File("new.dat").string());
  EXPECT_EQ(fresh.output,
            "Data ranges=[1-20] levels=[1] completed=[] ball=Default balls=[Default] stars=0 levelStars={}");

  data.UnlockedLevelsRange.push_back("21-40");
  data.UnlockedLevels = {"1", "2", "3", "4", "5"};
  data.CompletedLevels = {"1", "2", "3", "4"};
  // The star after the name takes three bytes in UTF-8, so a mix-up of byte and character counts
  // would show.
  data.SelectedBall = "Comet \xE2\x98\x85";
  data.UnlockedBalls.push_back("Comet \xE2\x98\x85");
  data.AvailableStars = 3;
  // Level 2 has zero stars and must still appear, as 2:0.
  data.LevelsStars = {{"1", 1}, {"2", 0}, {"3", 1}, {"4", 1}};
  WriteBytes(File("game.dat"), data.ToBytes());
  ShellRun played = Peer("describe " + File("game.dat").string());
  EXPECT_EQ(played.status, 0) << played.output;
  EXPECT_EQ(played.output,
            "Data ranges=[1-20,21-40] levels=[1,2,3,4,5] completed=[1,2,3,4] ball=Comet \xE2\x98\x85 "
            "balls=[Default,Comet \xE2\x98\x85] stars=3 levelStars={1:1,2:0,3:1,4:1}");
}

TEST_F(NrbfInterop, GameReadsTheRuntimeSave) {
  ShellRun written = Peer("write-data " + File("game.dat").string());
  ASSERT_EQ(written.status, 0) << written.output;
  const Data data = Data::FromBytes(ReadBytes(File("game.dat")));
  EXPECT_THAT(data.UnlockedLevelsRange, ::testing::ElementsAre("1-20", "21-40"));
  EXPECT_THAT(data.UnlockedLevels, ::testing::ElementsAre("1", "2", "3"));
  EXPECT_THAT(data.CompletedLevels, ::testing::ElementsAre("1", "2"));
  EXPECT_EQ(data.SelectedBall, "Comet");
  EXPECT_THAT(data.UnlockedBalls, ::testing::ElementsAre("Default", "Comet"));
  EXPECT_EQ(data.AvailableStars, 5);
  EXPECT_EQ(data.LevelsStars, (std::map<std::string, std::int32_t>{{"1", 1}, {"2", 0}}));
  // And the game's own rewrite reads the same on the other side.
  WriteBytes(File("again.dat"), data.ToBytes());
  // write-data prints the same kind of description as describe, so equal output means nothing was
  // lost on the way through the game.
  EXPECT_EQ(Peer("describe " + File("again.dat").string()).output, written.output);
}

// A general object graph written by the runtime: every primitive, structs inline and in an array,
// a rectangular array, runs of nulls, a shared string, a linked chain of objects.
TEST_F(NrbfInterop, RuntimeGraphReadsAndWritesBack) {
  ShellRun written = Peer("write-sample " + File("sample.bin").string());
  ASSERT_EQ(written.status, 0) << written.output;
  const Document doc = Reader::Read(ReadBytes(File("sample.bin")));
  const ClassObject* sample = doc.RootObject();
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->ClassName(), "Ballworks.Sample");
  EXPECT_THAT(sample->Library(), ::testing::StartsWith("Ballworks, Version=0.0.0.0"));
  EXPECT_TRUE(sample->GetBool("Flag"));
  // 200 does not fit a signed byte, so reading it with a sign would give -56.
  EXPECT_EQ(sample->GetInt("B"), 200);
  EXPECT_EQ(sample->Find("C")->value.As<Char>()->code, U'\u20AC');
  // Kept as text, so the closing zero of -12.50 survives.
  EXPECT_EQ(sample->Find("D")->value.As<Decimal>()->text, "-12.50");
  EXPECT_EQ(*sample->Find("Db")->value.As<double>(), 0.1);
  EXPECT_EQ(sample->GetInt("S"), -300);
  EXPECT_EQ(sample->GetInt("I"), -70000);
  // Needs more than 32 bits, and so would not survive a detour through a plain int.
  EXPECT_EQ(*sample->Find("L")->value.As<std::int64_t>(), -5000000000);
  EXPECT_EQ(sample->GetInt("Sb"), -5);
  EXPECT_EQ(sample->GetFloat("F"), 1.5e-3f);
  // A tick is 100 nanoseconds, so this is minus 3600 seconds, one hour back.
  EXPECT_EQ(sample->Find("Ts")->value.As<TimeSpan>()->ticks, -36000000000);
  // The low 62 bits hold the ticks and the top two the kind; bit 62 marks the time as UTC.
  EXPECT_EQ(sample->Find("Dt")->value.As<DateTime>()->raw, 638448092550000000ull | (1ull << 62));
  // Beyond the signed 64-bit maximum of about 9.2e18, so it must stay unsigned.
  EXPECT_EQ(*sample->Find("Ul")->value.As<std::uint64_t>(), 18000000000000000000ull);
  EXPECT_EQ(sample->GetString("Text"), "shared \xE2\x98\x85");
  EXPECT_EQ(sample->Find("Text")->value.String(), sample->Find("SameText")->value.String());
  EXPECT_THAT(sample->GetIntList("Scores"), ::testing::ElementsAre(3, -1, 9));
  EXPECT_EQ(sample->Find("Spawn")->value.Object()->GetFloat("y"), -2.0f);
  const ArrayObject* path = sample->Find("Path")->value.Array();
  ASSERT_NE(path, nullptr);
  ASSERT_EQ(path->Size(), 2u);
  EXPECT_EQ(path->Elements()[1].Object()->GetFloat("x"), 5.0f);
  const ArrayObject* grid = sample->Find("Grid")->value.Array();
  ASSERT_NE(grid, nullptr);
  EXPECT_THAT(grid->Lengths(), ::testing::ElementsAre(2, 3));
  // Elements are stored row by row: with lengths 2 and 3, index 4 is 1 * 3 + 1, row 1 and column
  // 1.
  EXPECT_EQ(*grid->Elements()[4].As<std::int32_t>(), 40);
  const ArrayObject* mixed = sample->Find("Mixed")->value.Array();
  ASSERT_EQ(mixed->Size(), 12u);
  EXPECT_EQ(*mixed->Elements()[0].As<std::int32_t>(), 7);
  EXPECT_EQ(mixed->Elements()[1].String(), sample->Find("Text")->value.String());
  EXPECT_TRUE(mixed->Elements()[10].IsNull());
  // This value comes after the nulls, so a miscounted run would shift it to another place.
  EXPECT_EQ(*mixed->Elements()[11].As<double>(), 2.5);
  std::string chain;
  // Follows the links until a null Next ends the loop; the names a, b and c also prove the order.
  for (const ClassObject* node = sample->Find("First")->value.Object(); node;
       node = node->Find("Next")->value.Object()) {
    chain += node->GetString("Name");
  }
  EXPECT_EQ(chain, "abc");

  WriteBytes(File("rewritten.bin"), Writer::Write(doc));
  ShellRun reread = Peer("describe " + File("rewritten.bin").string());
  EXPECT_EQ(reread.status, 0) << reread.output;
  // Compares descriptions and not bytes, so the writer is free to lay out its records differently
  // from the runtime.
  EXPECT_EQ(reread.output, written.output);
}

}  // namespace
}  // namespace bw::nrbf
