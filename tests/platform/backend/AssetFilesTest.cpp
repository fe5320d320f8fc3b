/*
 * Tests how assets are found, listed and read. Listings come from a manifest written at build
 * time, while reads and Has go to the disk, so the two can differ when files change after a build.
 * FindRoot chooses the assets folder from an explicit argument, then the BALLWORKS_ASSETS
 * variable, then the folder beside the executable. The fixture builds a small asset tree in a
 * temporary folder, and the last test compares the staged assets with the source tree.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "AssetManifest.h"
#include "platform/backend/AssetFiles.h"
#include "platform/storage/TempFolder.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedVariable {
 public:
  // The old value is copied before the variable changes, since the text getenv points to may not
  // survive setenv. No value means the variable is removed for the test. The name is kept as a
  // pointer, so it must outlive this object; the tests pass literals.
  ScopedVariable(const char* name, const std::optional<std::string>& value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    // A variable that was not set before is removed again rather than left empty.
    if (_old)
      ::setenv(_name, _old->c_str(), 1);
    else
      ::unsetenv(_name);
  }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  test::TempFolder::WriteText(file, text);
}

class AssetFilesTest : public ::testing::Test {
 protected:
  AssetFilesTest() {
    Write(root / "build-order.json", "[]");
    Write(root / "locales/en/Main.json", R"({"Play": "Play"})");
    Write(root / "locales/de/Main.json", R"({"Play": "Spielen"})");
    Write(root / "locales/README.md", "texts");
    // Written last, so that it lists the files created above.
    test::WriteAssetManifest(root.Path());
  }
  test::TempFolder root;
};

TEST_F(AssetFilesTest, ASubfolderReadsItsFilesAndListsThemFromTheManifestAboveIt) {
  AssetFiles locales(root / "locales");
  EXPECT_THAT(locales.Folders(), ElementsAre("de", "en"));
  EXPECT_THAT(locales.Files(), ElementsAre("README.md"));
  EXPECT_THAT(locales.Files("en"), ElementsAre("Main.json"));
  EXPECT_EQ(locales.Read("de/Main.json"), R"({"Play": "Spielen"})");
  EXPECT_TRUE(locales.Has("en/Main.json"));
  EXPECT_FALSE(locales.Has("en")) << "a folder is not a file";
  EXPECT_FALSE(locales.Has("fr/Main.json"));

  // Listings are the build's: a file added since is read, but not listed until the next build.
  Write(root / "locales/fr/Main.json", "{}");
  // A newly made AssetFiles gives the old listing too, so the missing "fr" comes from the manifest
  // and not from something the first object remembered.
  EXPECT_THAT(AssetFiles(root / "locales").Folders(), ElementsAre("de", "en"));
  EXPECT_TRUE(locales.Has("fr/Main.json"));

  AssetFiles top(root.Path());
  EXPECT_THAT(top.Files(), ElementsAre("build-order.json")) << "the manifest does not list itself";
  EXPECT_THAT(top.Folders(), ElementsAre("locales"));
}

TEST_F(AssetFilesTest, AFileThatCannotBeReadIsNamedWithWhy) {
  AssetFiles files(root.Path());
  // The last case reads a file of 16 bytes with a limit of 8, so it must be refused for its size
  // although it exists and opens.
  struct Case {
    std::string path;
    std::size_t limit;
    const char* why;
  } cases[] = {
      {"scenes/1.json", AssetFiles::kMaxFileBytes, "cannot open"},
      {"locales", AssetFiles::kMaxFileBytes, "is a folder"},
      {"locales/en/Main.json", 8, "larger than 8 bytes"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(files.Read(c.path, &error, c.limit), std::nullopt) << c.path;
    EXPECT_THAT(error, HasSubstr((root / c.path).string())) << c.path;
    EXPECT_THAT(error, HasSubstr(c.why)) << c.path;
  }
}

// A missing manifest is no error: the listing is empty, but a file whose name is known can still
// be read.
TEST(AssetFiles, WithoutAManifestFilesReadButNothingIsListed) {
  test::TempFolder bare;
  Write(bare / "skins/Default.json", "{}");
  AssetFiles skins(bare / "skins");
  EXPECT_EQ(skins.Read("Default.json"), "{}");
  EXPECT_THAT(skins.Files(), IsEmpty());
}

TEST_F(AssetFilesTest, TheAssetsNamedOutrightComeFirstAndMustBeAssets) {
  test::TempFolder other;
  Write(other / "build-order.json", "[]");
  test::WriteAssetManifest(other.Path());
  test::TempFolder notAssets;
  std::string error;

  {
    ScopedVariable variable("BALLWORKS_ASSETS", other.Path().string());
    // Both folders hold a manifest, so either would do, and only the order of precedence decides.
    EXPECT_EQ(AssetFiles::FindRoot(root.Path().string(), &error), root.Path())
        << "--assets beats the variable";
    EXPECT_EQ(AssetFiles::FindRoot({}, &error), other.Path());
    EXPECT_EQ(AssetFiles::FindRoot(notAssets.Path().string(), &error), std::nullopt)
        << "a wrong --assets is an error, not a reason to look elsewhere";
    EXPECT_THAT(error, HasSubstr(notAssets.Path().string()));
    EXPECT_THAT(error, HasSubstr("--assets"));
    EXPECT_THAT(error, HasSubstr(AssetFiles::kManifestName));
  }
  {
    // A folder without a manifest is refused here too, with no fall back to the staged assets, and
    // the error names the variable as the source of the bad path.
    ScopedVariable variable("BALLWORKS_ASSETS", notAssets.Path().string());
    EXPECT_EQ(AssetFiles::FindRoot({}, &error), std::nullopt);
    EXPECT_THAT(error, HasSubstr("BALLWORKS_ASSETS"));
  }
  {
    // Unset or empty: the assets beside the executable, staged there by the build.
    ScopedVariable variable("BALLWORKS_ASSETS", "");
    auto found = AssetFiles::FindRoot({}, &error);
    ASSERT_TRUE(found) << error;
    // Compares the folders themselves, as the same one may be spelled in two ways.
    EXPECT_TRUE(fs::equivalent(*found, BALLWORKS_ASSETS_DIR)) << *found;
  }
}

TEST(AssetFiles, TheBuildsManifestListsEveryAssetOfTheSources) {
  const fs::path sources = fs::path(BALLWORKS_SOURCE_DIR) / "assets";
  AssetFiles staged(BALLWORKS_ASSETS_DIR);
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    if (!entry.is_regular_file()) continue;
    // For assets/audio/Click.ogg this is audio/Click.ogg, asked for as file Click.ogg in folder
    // audio. The generic form keeps forward slashes on every platform.
    const fs::path relative = entry.path().lexically_relative(sources);
    const std::string folder = relative.parent_path().generic_string();
    EXPECT_THAT(staged.Files(folder), ::testing::Contains(relative.filename().string())) << relative;
    EXPECT_EQ(staged.Read(relative.generic_string()).value_or("(unreadable)").size(), entry.file_size())
        << relative;
    ++checked;
  }
  // An empty or wrong source folder would otherwise pass without comparing anything.
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace bw
