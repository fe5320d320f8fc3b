/*
 * Checks that a file is replaced as a whole or not at all, and that broken files and leftover
 * temporaries are handled without losing data. Write returns an optional error, so a false result
 * there means success, whereas Read and KeepAside return results that are true on success.
 * Failures are provoked for real, with limits, permissions and a folder in the way, and the
 * folder's listing then shows whether a temporary stayed behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "TempFolder.h"
#include "platform/storage/AtomicFile.h"

namespace bw {
namespace {

using test::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

TEST(AtomicFile, WriteReplacesTheFileAndLeavesNoTemporary) {
  TempFolder folder;
  const auto path = folder / "game.dat";
  ASSERT_FALSE(AtomicFile::Write(path, "first"));
  ASSERT_FALSE(AtomicFile::Write(path, "second, longer than the first"));
  auto read = AtomicFile::Read(path);
  ASSERT_TRUE(read) << read.Error().message;
  EXPECT_EQ(std::string(read.Value().begin(), read.Value().end()), "second, longer than the first");
  EXPECT_THAT(folder.Names(), ElementsAre("game.dat"));
}

TEST(AtomicFile, ReadTellsMissingFromUnreadable) {
  TempFolder folder;
  auto missing = AtomicFile::Read(folder / "none.dat");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.Error().kind, FileError::Kind::NotFound);
  EXPECT_THAT(missing.Error().message, HasSubstr("none.dat"));

  // A folder exists but cannot be read as a file, so it must not be taken for a missing one.
  auto folderInstead = AtomicFile::Read(folder.Path());
  ASSERT_FALSE(folderInstead);
  EXPECT_EQ(folderInstead.Error().kind, FileError::Kind::Io);

  TempFolder::WriteText(folder / "big.dat", std::string(100, 'x'));
  // The second argument is the largest size allowed, itself included: 100 bytes fail against 99
  // and pass against 100.
  auto big = AtomicFile::Read(folder / "big.dat", 99);
  ASSERT_FALSE(big);
  EXPECT_EQ(big.Error().kind, FileError::Kind::TooLarge);
  EXPECT_TRUE(AtomicFile::Read(folder / "big.dat", 100));
}

// Runs `body` in a child process, for failures that need process-wide settings (a file size limit,
// another user) the test runner must not keep. Returns the child's exit code.
int InChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  // _exit ends the child without running the exit handlers or flushing the output buffers it
  // inherited from the test runner.
  if (child == 0) ::_exit(body());
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child killed by a signal gives 100 plus its number, such as 125 for SIGXFSZ (25 on Linux),
  // well apart from the small codes the bodies return.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// 0 when the write failed with a message naming the file or its temporary.
int ExpectWriteFails(const std::filesystem::path& path, std::size_t size) {
  // Returns 1 if the write went through and 2 if the message lacks the name. Codes are used
  // because an expectation failing in a child would not reach the parent. A temporary's name
  // contains the file's name, so one search covers both.
  std::optional<FileError> error = AtomicFile::Write(path, std::string(size, 'n'));
  if (!error) return 1;
  return error->message.find(path.filename().string()) == std::string::npos ? 2 : 0;
}

TEST(AtomicFile, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
  struct Case {
    const char* name;
    std::function<int(TempFolder&, const std::filesystem::path&)> failWrite;
  };
  const std::vector<Case> cases = {
      {"disk full (file size limit)",
       [](TempFolder&, const std::filesystem::path& path) {
         return InChild([&] {
           // Going over the limit raises SIGXFSZ, which would kill the child; ignored, it turns
           // into an ordinary write error.
           std::signal(SIGXFSZ, SIG_IGN);
           rlimit limit{4096, 4096};
           ::setrlimit(RLIMIT_FSIZE, &limit);
           // 65536 bytes against a limit of 4096, so the write breaks off with part of the data
           // already on disk.
           return ExpectWriteFails(path, 1 << 16);
         });
       }},
      {"folder not writable",
       [](TempFolder& folder, const std::filesystem::path& path) {
         // Creating a temporary needs write access to the folder, not to the file in it.
         std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                      std::filesystem::perm_options::remove);
         // The change of user cannot be undone, so it happens in the child. The group goes first,
         // because after giving up root the process may no longer change it.
         const int result = InChild([&] {
           // Root writes anywhere; the player does not.
           if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
           return ExpectWriteFails(path, 10);
         });
         // Access is given back before returning, so that the folder can be cleaned up again.
         std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                      std::filesystem::perm_options::add);
         return result;
       }},
      {"target became a folder",
       [](TempFolder&, const std::filesystem::path& path) {
         // A file cannot be renamed over a folder, so the last step of the write fails. The old
         // file is moved away and back, so that the checks shared by all cases still apply.
         const auto moved = path.string() + ".moved";
         std::filesystem::rename(path, moved);
         std::filesystem::create_directory(path);
         TempFolder::WriteText(path / "inside", "x");
         const int result = ExpectWriteFails(path, 10);
         std::filesystem::remove_all(path);
         std::filesystem::rename(moved, path);
         return result;
       }},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const auto path = folder / "prefs.json";
    ASSERT_FALSE(AtomicFile::Write(path, "old and good"));
    EXPECT_EQ(c.failWrite(folder, path), 0) << c.name;
    EXPECT_EQ(TempFolder::ReadText(path), "old and good") << c.name;
    // A temporary left behind by the failed write would show up as a second name.
    EXPECT_THAT(folder.Names(), ElementsAre("prefs.json")) << c.name;
  }
}

TEST(AtomicFile, WriteIntoAMissingFolderFails) {
  TempFolder folder;
  // Write does not create missing parent folders; that is left to the caller.
  std::optional<FileError> error = AtomicFile::Write(folder / "absent" / "game.dat", "x");
  ASSERT_TRUE(error);
  EXPECT_THAT(error->message, HasSubstr("absent"));
}

TEST(AtomicFile, KeepAsideNeverReplacesAnEarlierCopy) {
  TempFolder folder;
  const auto path = folder / "prefs.json";
  TempFolder::WriteText(path, "broken one");
  auto first = AtomicFile::KeepAside(path);
  ASSERT_TRUE(first) << first.Error().message;
  TempFolder::WriteText(path, "broken two");
  auto second = AtomicFile::KeepAside(path);
  ASSERT_TRUE(second) << second.Error().message;

  EXPECT_NE(first.Value(), second.Value());
  // The name carries eight digits and then six. Two copies made within one second need different
  // names all the same, which is why the names are compared as well.
  EXPECT_THAT(first.Value().filename().string(), MatchesRegex("prefs\\.json\\.broken-[0-9]{8}-[0-9]{6}"));
  EXPECT_EQ(TempFolder::ReadText(first.Value()), "broken one");
  EXPECT_EQ(TempFolder::ReadText(second.Value()), "broken two");
  // The file is moved, not copied, so a further call finds nothing to keep.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(folder.Names().size(), 2u);

  auto missing = AtomicFile::KeepAside(path);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.Error().kind, FileError::Kind::NotFound);
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// Temporary files of a game killed mid-save used to stay in the data folder for good.
TEST(AtomicFile, RemoveLeftoversTakesOnlyTheTemporariesOfGamesThatAreGone) {
  TempFolder folder;
  // The child ends at once and is then waited for. Until that wait its process id would still
  // exist, and it would not count as gone.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  // The parent of the test process serves as a running owner other than the test itself.
  const std::string running = std::to_string(::getppid());
  for (const std::string& name : std::vector<std::string>{
           ".prefs.json.tmp-" + std::to_string(gone) + "-3", ".game.dat.tmp-" + running + "-0",
           "achievements.json.tmp", "prefs.json", ".prefs.json.tmp-notapid-1"})
    TempFolder::WriteText(folder / name, "x");
  // The two removed are the temporary of the ended child and the old fixed name
  // achievements.json.tmp. A file whose owner is alive, or whose name holds no process id, is left
  // alone.
  EXPECT_EQ(AtomicFile::RemoveLeftovers(folder.Path()), 2u);
  EXPECT_THAT(folder.Names(),
              ElementsAre(".game.dat.tmp-" + running + "-0", ".prefs.json.tmp-notapid-1", "prefs.json"));
  EXPECT_EQ(AtomicFile::RemoveLeftovers(folder.Path() / "no-such-folder"), 0u);
}

}  // namespace
}  // namespace bw
