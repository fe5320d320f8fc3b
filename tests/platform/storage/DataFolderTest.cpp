/*
 * Checks which folder the game's data goes to and that it is created only when asked for. A folder
 * given outright wins over the platform's, and that over one worked out from environment
 * variables. The variables come through a function passed in, so the choice is tested without
 * touching the real environment, and only the last test uses the disk.
 */
#include <gtest/gtest.h>

#include <map>

#include "TempFolder.h"
#include "platform/storage/DataFolder.h"

namespace bw {
namespace {

// The returned function holds its own copy of the map, as the argument is gone by the time it is
// called. A name not in the map gives nullopt.
DataFolder::Environment With(std::map<std::string, std::string> variables) {
  return [variables](const char* name) -> std::optional<std::string> {
    auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

TEST(DataFolder, OverrideBeatsPlatformBeatsFallback) {
  const auto environment = With({{"HOME", "/home/p"}});
  EXPECT_EQ(DataFolder::Choose("/cli", "/device", environment).Path(), "/cli");
  EXPECT_EQ(DataFolder::Choose("", "/device", environment).Path(), "/device");
  EXPECT_EQ(DataFolder::Choose("", "", environment).Path(), "/home/p/.local/share/Ballworks/Ballworks");
}

TEST(DataFolder, FallbackFollowsTheDesktopConvention) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::filesystem::path expected;
  };
  // A relative XDG_DATA_HOME is passed over in favour of HOME. With no variables at all the result
  // is a relative path, which depends on the working directory.
  const std::vector<Case> cases = {
      {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}}, "/data/Ballworks/Ballworks"},
      {{{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/p"}}, "/home/p/.local/share/Ballworks/Ballworks"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/Ballworks/Ballworks"},
      {{{"HOME", "/home/p"}}, "/home/p/.local/share/Ballworks/Ballworks"},
      {{}, "Ballworks-data"},
  };
  for (const Case& c : cases) EXPECT_EQ(DataFolder::Fallback(With(c.environment)), c.expected);
}

TEST(DataFolder, CreateMakesTheFolderOnDemand) {
  test::TempFolder root;
  const DataFolder folder(root / "a" / "b");
  EXPECT_FALSE(std::filesystem::exists(folder.Path()));
  // Create returns an optional error, so false is success. It makes the missing parent "a" too,
  // and calling it again on an existing folder is no error.
  EXPECT_FALSE(folder.Create());
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path()));
  EXPECT_FALSE(folder.Create());
  EXPECT_EQ(folder.FilePath("game.dat"), root / "a" / "b" / "game.dat");

  test::TempFolder::WriteText(root / "file", "x");
  // A plain file in the folder's place cannot be turned into a folder, and the error has to name
  // the path.
  std::optional<FileError> blocked = DataFolder(root / "file").Create();
  ASSERT_TRUE(blocked);
  EXPECT_NE(blocked->message.find("file"), std::string::npos);
}

}  // namespace
}  // namespace bw
