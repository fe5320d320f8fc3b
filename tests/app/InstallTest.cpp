#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "GameProcess.h"
#include "ScratchFolder.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) {
  std::string out = "'";
  out += path.string();
  out += "'";
  return out;
}

// One install of this build into a scratch prefix, shared by the tests below and removed at the
// end. The prefix is moved after installing, so nothing can lean on where it was put.
class Install : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root = ScratchFolder("bw-install");
    fs::create_directories(root);
    const fs::path first = root / "first";
    installed = RunCommand(Quoted(BALLWORKS_CMAKE) + " --install " + Quoted(BALLWORKS_BUILD_DIR) +
                           " --strip --prefix " + Quoted(first));
    prefix = root / "moved";
    if (installed.exitCode == 0) {
      std::error_code ec;
      fs::rename(first, prefix, ec);
      if (ec) installed = {-1, "cannot move the install to " + prefix.string() + ": " + ec.message()};
    }
    // Runs start in a folder of their own, far from the sources and the build.
    away = root / "elsewhere";
    fs::create_directories(away);
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // A command of the installed game run from `away` with no assets named in its environment.
  static GameRun RunInstalled(const std::string& program, const std::string& arguments,
                              const std::string& environment = {}) {
    return RunCommand("cd " + Quoted(away) + " && env -u BALLWORKS_ASSETS " + environment + " " +
                      Quoted(prefix / "bin" / program) + " " + arguments);
  }

  void SetUp() override { ASSERT_EQ(installed.exitCode, 0) << installed.output; }

  static inline fs::path root, prefix, away;
  static inline GameRun installed;
};

TEST_F(Install, PutsTheProgramsAssetsDesktopEntryIconsAndLicencesInTheirPlaces) {
  for (const char* file :
       {"bin/ballworks", "bin/ballworks-levelcheck", "bin/ballworks-save",
        "share/ballworks/asset-manifest.txt", "share/ballworks/build-order.json",
        "share/ballworks/scenes/1.json", "share/ballworks/fonts/DejaVuSans.ttf",
        "share/applications/ballworks.desktop", "share/icons/hicolor/16x16/apps/ballworks.png",
        "share/icons/hicolor/48x48/apps/ballworks.png", "share/icons/hicolor/512x512/apps/ballworks.png",
        "share/doc/ballworks/LICENSE", "share/doc/ballworks/CREDITS.md",
        "share/doc/ballworks/LICENSE-DejaVu.txt"}) {
    EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
  }
  // Every file the manifest lists is installed, and the staged links became real files.
  std::ifstream manifest(prefix / "share/ballworks/asset-manifest.txt");
  int listed = 0;
  for (std::string line; std::getline(manifest, line); ++listed) {
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/ballworks" / line)) << line;
    EXPECT_FALSE(fs::is_symlink(prefix / "share/ballworks" / line)) << line;
  }
  EXPECT_GT(listed, 100);
}

TEST_F(Install, TheDesktopEntryPassesTheDesktopsOwnCheck) {
  GameRun check =
      RunCommand("desktop-file-validate " + Quoted(prefix / "share/applications/ballworks.desktop"));
  ASSERT_NE(check.exitCode, 127) << "desktop-file-validate is missing (Debian package desktop-file-utils)";
  EXPECT_EQ(check.exitCode, 0) << check.output;
  EXPECT_EQ(check.output, "") << "no hints or warnings either";
}

TEST_F(Install, TheInstalledGameSaysItsVersion) {
  GameRun version = RunInstalled("ballworks", "--version");
  EXPECT_EQ(version.exitCode, 0) << version.output;
  EXPECT_EQ(version.output, std::string("Ballworks ") + BALLWORKS_VERSION + "\n");
}

TEST_F(Install, TheInstalledToolsCheckALevelAndTheGamePlaysItsSolutionToTheGoal) {
  // The check's verdict is the level's business; what the install must give is a solution run
  // kept as a replay, which the installed game then plays to the goal.
  const fs::path replays = root / "replays";
  GameRun check = RunInstalled("ballworks-levelcheck", "3 --replays " + Quoted(replays));
  ASSERT_TRUE(fs::is_regular_file(replays / "3.json")) << check.output;
  EXPECT_EQ(check.output.find("game:"), std::string::npos) << "no error from the game: " << check.output;

  GameRun played = RunInstalled("ballworks", "--headless --data-dir " + Quoted(root / "data") + " --replay " +
                                                 Quoted(replays / "3.json"));
  EXPECT_EQ(played.exitCode, 0) << played.output;
  EXPECT_NE(played.output.find("replay of level 3: completed"), std::string::npos) << played.output;
  EXPECT_EQ(played.output.find("ERROR"), std::string::npos) << played.output;
  EXPECT_NE(played.output.find("assets: " + (prefix / "share/ballworks").string()), std::string::npos)
      << "the moved prefix's own assets, nothing else: " << played.output;
}

TEST_F(Install, AssetsNamedOnTheCommandLineOrInTheEnvironmentMustBeGameAssets) {
  const fs::path empty = root / "not-assets";
  fs::create_directories(empty);
  struct Case {
    std::string arguments, environment, named;
  } cases[] = {
      {"--assets " + Quoted(empty), "", "--assets"},
      {"", "BALLWORKS_ASSETS=" + Quoted(empty), "BALLWORKS_ASSETS"},
  };
  for (const Case& c : cases) {
    GameRun run = RunInstalled("ballworks", "--headless --frames 1 " + c.arguments, c.environment);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(empty.string()), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("asset-manifest.txt"), std::string::npos) << run.output;
  }
  // The installed assets named outright work like the ones found.
  GameRun named = RunInstalled("ballworks", "--headless --frames 2 --data-dir " + Quoted(root / "data") +
                                                " --assets " + Quoted(prefix / "share/ballworks"));
  EXPECT_EQ(named.exitCode, 0) << named.output;
}

TEST_F(Install, AnEmptyOrRelativeDataHomeKeepsTheSavesInTheHomeFolder) {
  for (const char* dataHome : {"", "relative/data"}) {
    SCOPED_TRACE(std::string("XDG_DATA_HOME=") + dataHome);
    const fs::path home = ScratchFolder("bw-home");
    fs::create_directories(home);
    GameRun run = RunInstalled("ballworks", "--headless --scene Home --frames 2",
                               "HOME=" + Quoted(home) + " XDG_DATA_HOME='" + dataHome + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fs::is_regular_file(home / ".local/share/Ballworks/Ballworks/prefs.json")) << run.output;
    EXPECT_FALSE(fs::exists(away / "relative")) << "saves must not follow the working folder";
    std::error_code ignored;
    fs::remove_all(home, ignored);
  }
}

}  // namespace
}  // namespace bw::test
