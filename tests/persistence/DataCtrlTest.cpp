/*
 * Checks how DataCtrl loads, keeps and writes the player's record, using real files in a temporary
 * folder. The fixture binds that folder into a scene's context, and StartOwner starts a scene
 * holding a DataCtrl, so starting an owner is what reads the save or creates it. A test that needs
 * a certain file on disk therefore writes it before StartOwner, and Restart stands for a new run
 * of the game over the same folder. What was saved is read back from disk, apart from the owner's
 * record in memory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "persistence/DataCtrl.h"
#include "platform/core/Log.h"
#include "platform/di/Context.h"
#include "platform/di/InjectorTable.h"
#include "platform/runtime/Engine.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/TempFolder.h"
#include "platform/storage/nrbf/Writer.h"

namespace bw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Throws when the file cannot be read, so the kill test can report the round through
// ASSERT_NO_THROW.
Data ReadSave(const std::filesystem::path& path) {
  auto bytes = AtomicFile::Read(path);
  if (!bytes) throw std::runtime_error(bytes.Error().message);
  return Data::FromBytes(bytes.Value());
}

// A scene whose context hands DataCtrl the test's folder, as the game-wide context does.
struct DataCtrlTest : ::testing::Test {
  // Members are destroyed in reverse order: the engine and its scenes go first, while the table,
  // folder and log still exist. The folder is built from temp, so temp must stay above it.
  CapturedLog log;
  test::TempFolder temp;
  DataFolder folder{temp.Path() / "data"};
  di::InjectorTable table;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();

  DataCtrlTest() { table.Register<DataCtrl>(); }

  // The context gets the folder and becomes the scene's injector before the component is added,
  // and the scene starts last. After a second call the returned owner may destroy itself once
  // frames run, so don't hold on to that reference.
  DataCtrl& StartOwner(const std::string& sceneName = "Splash") {
    Scene& scene = engine->SetActiveScene(std::make_unique<Scene>(sceneName));
    auto& context = scene.AddSystem<di::Context>(sceneName, table);
    context.BindInstance(folder);
    scene.SetInjector(&context);
    DataCtrl& owner = scene.CreateObject("DataCtrl").AddComponent<DataCtrl>();
    scene.StartScene();
    return owner;
  }
  // A new run of the game: the old engine and its lasting objects go.
  void Restart() {
    // The reset comes first because a plain assignment would build the new engine while the old
    // one, with its DataCtrl, was still alive.
    engine.reset();
    engine = std::make_unique<Engine>();
  }
  std::filesystem::path SavePath() const { return folder.FilePath("game.dat"); }
};

TEST_F(DataCtrlTest, FirstStartWritesTheNewPlayersRecordAndLogsThePath) {
  DataCtrl& owner = StartOwner();
  EXPECT_EQ(DataCtrl::instance, &owner);
  EXPECT_EQ(owner.dataFilePath, SavePath().string());
  EXPECT_TRUE(log.Contains(LogLevel::Info, SavePath().string()));

  // No test code has called SaveData yet, so this record was written by the start itself.
  const Data saved = ReadSave(SavePath());
  EXPECT_THAT(saved.UnlockedLevelsRange, ElementsAre("1-20"));
  EXPECT_THAT(saved.UnlockedLevels, ElementsAre("1"));
  EXPECT_THAT(saved.CompletedLevels, IsEmpty());
  EXPECT_EQ(saved.SelectedBall, "Default");
  EXPECT_THAT(saved.UnlockedBalls, ElementsAre("Default"));
  EXPECT_EQ(saved.AvailableStars, 0);
  EXPECT_THAT(saved.LevelsStars, IsEmpty());
  EXPECT_EQ(owner.data, saved);
  EXPECT_EQ(temp.Names(), std::vector<std::string>{"data"});
}

TEST_F(DataCtrlTest, FileWithOnlyTheLevelListsLoadsWithReadDefaults) {
  // Create and Write return an error that tests false on success, hence ASSERT_FALSE.
  ASSERT_FALSE(folder.Create());
  nrbf::Document document;
  // Only two fields are added; the others are absent from the stream, not empty, so their values
  // below must come from the reader's defaults.
  nrbf::ClassObject& record = document.NewObject(Data::kClassName, nrbf::LibraryFullName(Data::kLibraryName));
  const std::vector<std::string> ranges = {"1-20", "21-40"};
  const std::vector<std::string> levels = {"1", "2", "21"};
  record.Add("UnlockedLevelsRange", document.NewStringList(ranges));
  record.Add("UnlockedLevels", document.NewStringList(levels));
  document.SetRoot(nrbf::Value::Of(record));
  ASSERT_FALSE(AtomicFile::Write(SavePath(), nrbf::Writer::Write(document)));

  const Data& data = StartOwner().data;
  EXPECT_THAT(data.UnlockedLevelsRange, ElementsAre("1-20", "21-40"));
  EXPECT_THAT(data.UnlockedLevels, ElementsAre("1", "2", "21"));
  EXPECT_THAT(data.CompletedLevels, IsEmpty());
  EXPECT_EQ(data.SelectedBall, "Default");
  EXPECT_THAT(data.UnlockedBalls, ElementsAre("Default"));
  EXPECT_EQ(data.AvailableStars, 0);
  EXPECT_THAT(data.LevelsStars, IsEmpty());
  // An empty path means the sparse file was accepted as a save and not set aside as unreadable.
  EXPECT_TRUE(DataCtrl::instance->KeptAsidePath().empty());
}

TEST_F(DataCtrlTest, ProgressSurvivesARestartAndTheLastSaveWins) {
  DataCtrl& owner = StartOwner();
  owner.data.CompletedLevels.push_back("1");
  owner.data.LevelsStars["1"] = 1;
  owner.data.AvailableStars = 1;
  owner.SaveData();
  // The second record differs from the first save in each field changed here (stars go from 1 back
  // to 0), so loading the earlier save would show.
  Data second = owner.data;
  second.UnlockedLevels.push_back("2");
  second.AvailableStars = 0;
  second.SelectedBall = "Marble";
  owner.SaveData(second);
  EXPECT_EQ(owner.data, second);
  EXPECT_EQ(ReadSave(SavePath()), second);

  Restart();
  EXPECT_EQ(DataCtrl::instance, nullptr);
  EXPECT_EQ(StartOwner().data, second);
  EXPECT_EQ(temp.Names(), std::vector<std::string>{"data"});
}

TEST_F(DataCtrlTest, SecondOwnerInALaterSceneDestroysItselfAndKeepsTheFirstRecord) {
  DataCtrl& first = StartOwner("Splash");
  // The file still says 0 stars, so a reload by the second owner would turn the 7 back into 0.
  first.data.AvailableStars = 7;  // changed in memory, not saved
  StartOwner("Home");
  engine->RunFrames(1);
  EXPECT_EQ(DataCtrl::instance, &first);
  EXPECT_EQ(first.data.AvailableStars, 7);
  EXPECT_EQ(engine->ActiveScene()->Find("DataCtrl"), nullptr);
  EXPECT_NE(engine->LastingScene().Find("DataCtrl"), nullptr);
}

TEST_F(DataCtrlTest, UnreadableSaveIsKeptAsideAndTheGameStartsAfresh) {
  Data progress = Data::Default();
  progress.AvailableStars = 12;
  const std::vector<std::uint8_t> valid = progress.ToBytes();
  // The fixed seed gives the same noise bytes on each run.
  std::mt19937 random(7);
  std::vector<std::uint8_t> noise(300);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());
  std::vector<std::uint8_t> flipped = valid;
  flipped[20] ^= 0xFF;  // inside the library record's name length
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"truncated", std::vector<std::uint8_t>(valid.begin(), valid.begin() + valid.size() / 2)},
      {"random", noise},
      {"corrupt", flipped},
      {"text", {'{', '}', '\n'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case's owner must be gone before its folder is removed, and the log is cleared
    // so that an earlier case's error cannot satisfy the check below.
    Restart();
    std::filesystem::remove_all(folder.Path());
    ASSERT_FALSE(folder.Create());
    ASSERT_FALSE(AtomicFile::Write(SavePath(), c.bytes));
    log.Clear();

    DataCtrl& owner = StartOwner();
    EXPECT_EQ(owner.data, Data::Default());
    EXPECT_EQ(ReadSave(SavePath()), Data::Default());
    ASSERT_FALSE(owner.KeptAsidePath().empty());
    EXPECT_EQ(test::TempFolder::ReadText(owner.KeptAsidePath()), std::string(c.bytes.begin(), c.bytes.end()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, owner.KeptAsidePath().string()));
  }
}

TEST_F(DataCtrlTest, SaveThatCannotBeMovedAsideIsNeverOverwritten) {
  ASSERT_FALSE(folder.Create());
  ASSERT_FALSE(AtomicFile::Write(SavePath(), std::string_view("not a save")));
  // Without write permission the save can still be read, but nothing in the folder can be renamed,
  // created or removed.
  std::filesystem::permissions(folder.Path(),
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (::access(folder.Path().c_str(), W_OK) == 0)
    GTEST_SKIP() << "running with rights that ignore folder modes";

  DataCtrl& owner = StartOwner();
  EXPECT_EQ(owner.data, Data::Default());
  EXPECT_TRUE(owner.KeptAsidePath().empty());
  owner.data.AvailableStars = 3;
  owner.SaveData();
  // Write access comes back so that the temporary folder can be cleaned up; the checks before this
  // are EXPECTs, which don't return early and skip it.
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(test::TempFolder::ReadText(SavePath()), "not a save");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be moved aside"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not saving over"));
}

TEST_F(DataCtrlTest, FailedSaveIsLoggedAndChangesNothingOnDisk) {
  DataCtrl& owner = StartOwner();
  // The save's place becomes a folder with something in it: no rename can replace that.
  std::filesystem::remove(SavePath());
  std::filesystem::create_directories(SavePath() / "inside");
  owner.data.AvailableStars = 9;
  owner.SaveData();
  EXPECT_TRUE(std::filesystem::is_directory(SavePath() / "inside"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be saved"));
  // A failed save leaves the record in memory as it was, and the folder listing below shows no
  // half-written file left behind.
  EXPECT_EQ(owner.data.AvailableStars, 9);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"game.dat"});
}

// The child saves as fast as it can and is killed at a random moment; whatever moment that was,
// the next start must find a save it can read, holding one of the records the child wrote.
TEST_F(DataCtrlTest, KilledInTheMiddleOfSavingNeverLeavesAnUnreadableSave) {
  // Started before the forks, so each child inherits a copy of this owner and counts from 1 again,
  // while the parent's record stays unchanged.
  DataCtrl& owner = StartOwner();
  std::mt19937 random(2024);
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  int sawProgress = 0;
  for (int round = 0; round < 200; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Each record is a different size, so a torn write would show as a broken stream.
      for (std::int32_t n = 1;; ++n) {
        owner.data.AvailableStars = n;
        // The list is derived from n so the two fields vouch for each other: n = 18 gives one
        // entry "18", n = 17 gives none.
        owner.data.CompletedLevels.assign(static_cast<std::size_t>(n % 17), std::to_string(n));
        owner.SaveData();
      }
    }
    ::usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child is gone ensures that nothing writes to the save while it is read.
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    Data saved;
    ASSERT_NO_THROW(saved = ReadSave(SavePath())) << "round " << round;
    const auto n = saved.AvailableStars;
    // A child killed before its first save leaves the earlier record, which passes too: the
    // starting one has 0 stars and 0 levels.
    ASSERT_EQ(saved.CompletedLevels.size(), static_cast<std::size_t>(n % 17)) << "round " << round;
    if (n > 0) {
      ++sawProgress;
      EXPECT_EQ(saved.CompletedLevels,
                std::vector<std::string>(saved.CompletedLevels.size(), std::to_string(n)));
    }
  }
  // The kills must have landed after some saves, or the test proved nothing.
  EXPECT_GT(sawProgress, 20);

  // The next start reads the last save and clears what the killed saves left half-written.
  Restart();
  DataCtrl& next = StartOwner();
  // The last save was loaded as it stood, not set aside.
  EXPECT_TRUE(next.KeptAsidePath().empty());
  EXPECT_EQ(temp.Names(), std::vector<std::string>{"data"});
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"game.dat"});
}

}  // namespace
}  // namespace bw
