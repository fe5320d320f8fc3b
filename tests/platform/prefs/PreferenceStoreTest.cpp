/*
 * Exercises PreferenceStore against real files in a temporary folder. Most checks follow one path:
 * set values, save, then open a second store on the same file, so that what is read comes from
 * disk and not from memory. The dirty flag ties the tests together: a real change raises it, a
 * successful save clears it, and a failed save leaves it up. Log lines are caught to tell files
 * that are damaged from files that merely hold unexpected types.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/storage/TempFolder.h"

namespace bw {
namespace {

using test::TempFolder;
using ::testing::HasSubstr;

// The comparison adds 1 for each line at error level and 0 for the others.
std::size_t ErrorLines(const CapturedLog& log) {
  std::size_t count = 0;
  for (const auto& line : log.Lines()) count += line.level == LogLevel::Error;
  return count;
}

TEST(PreferenceStore, ValuesSurviveASaveAndReload) {
  TempFolder root;
  const DataFolder folder(root / "data");
  {
    PreferenceStore prefs(folder);
    EXPECT_FALSE(prefs.HasKey("SoundEnabled"));
    EXPECT_EQ(prefs.GetInt("SoundEnabled"), 0);
    prefs.SetInt("SoundEnabled", 1);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus sign is applied.
    prefs.SetInt("Negative", -2147483647 - 1);
    prefs.SetString("SelectedLocale", "pt-BR");
    prefs.SetString("Empty", "");
    prefs.SetInt("Gone", 5);
    prefs.DeleteKey("Gone");
    ASSERT_TRUE(prefs.Save());
  }
  EXPECT_EQ(TempFolder::ReadText(folder.FilePath("prefs.json")).back(), '\n');
  PreferenceStore prefs(folder);
  EXPECT_TRUE(prefs.HasKey("SoundEnabled"));
  EXPECT_EQ(prefs.GetInt("SoundEnabled"), 1);
  EXPECT_EQ(prefs.GetInt("Negative"), -2147483647 - 1);
  EXPECT_EQ(prefs.GetString("SelectedLocale"), "pt-BR");
  EXPECT_TRUE(prefs.HasKey("Empty"));
  // The fallback "x" tells a stored empty string from a missing key: only a missing key may give
  // the fallback.
  EXPECT_EQ(prefs.GetString("Empty", "x"), "");
  EXPECT_FALSE(prefs.HasKey("Gone"));
  // Loading fills the store without counting as a change.
  EXPECT_FALSE(prefs.IsDirty());
}

TEST(PreferenceStore, MismatchedTypesReadAsTheDefaultAndAreKept) {
  TempFolder root;
  const auto file = root / "prefs.json";
  TempFolder::WriteText(file,
                        R"({"SoundEnabled": "1", "Music": 1.0, "Big": 3000000000, "Name": 5, "Flag": true,
                            "List": [1, 2], "Two": 2})");
  // The log must be capturing before the store is built, since the file is read during
  // construction.
  CapturedLog log;
  PreferenceStore prefs(file);
  EXPECT_EQ(ErrorLines(log), 0u);
  // Nothing is converted: text "1", the fraction form 1.0 and true are not ints, and 3000000000 is
  // above the int limit of 2147483647. Each read gives the caller's fallback of 7.
  EXPECT_EQ(prefs.GetInt("SoundEnabled", 7), 7);
  EXPECT_EQ(prefs.GetInt("Music", 7), 7);
  EXPECT_EQ(prefs.GetInt("Big", 7), 7);
  EXPECT_EQ(prefs.GetInt("Flag", 7), 7);
  EXPECT_EQ(prefs.GetString("Name", "none"), "none");
  EXPECT_EQ(prefs.GetInt("Two"), 2);
  EXPECT_TRUE(prefs.HasKey("List"));

  // Setting 1 over the stored 1.0 is a change: reading it as an int now works.
  prefs.SetInt("Music", 1);
  EXPECT_TRUE(prefs.IsDirty());
  ASSERT_TRUE(prefs.Save());
  PreferenceStore reloaded(file);
  EXPECT_EQ(reloaded.GetInt("Music"), 1);
  // The save wrote back entries this store could not read as the type asked for, so a value of
  // another type is not lost by changing a different key.
  EXPECT_EQ(reloaded.GetString("SoundEnabled"), "1");
  EXPECT_TRUE(reloaded.HasKey("List"));
  EXPECT_TRUE(reloaded.HasKey("Flag"));
}

TEST(PreferenceStore, CorruptFileIsKeptAsideOnceAndNeverOverwritten) {
  // An empty file counts as damaged, unlike a missing one. The oversized case is valid JSON: its
  // padding alone equals kMaxFileBytes, and the key and braces around it push the file over the
  // limit.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not JSON", "SoundEnabled=1"},
      {"cut short", R"({"SoundEnabled": 1, "Music)"},
      {"not an object", "[1, 2, 3]"},
      {"empty", ""},
      {"bad UTF-8", "{\"SelectedLocale\": \"\xff\xfe\"}"},
      {"too large", "{\"Pad\": \"" + std::string(PreferenceStore::kMaxFileBytes, 'x') + "\"}"},
  };
  for (const auto& [name, text] : cases) {
    TempFolder root;
    const auto file = root / "prefs.json";
    TempFolder::WriteText(file, text);
    CapturedLog log;
    PreferenceStore prefs(file);
    EXPECT_EQ(ErrorLines(log), 1u) << name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.json.broken-")) << name;
    EXPECT_FALSE(prefs.HasKey("SoundEnabled")) << name;

    prefs.SetInt("SoundEnabled", 1);
    ASSERT_TRUE(prefs.Save()) << name;
    const std::vector<std::string> names = root.Names();
    // Exactly two files means the save made no second copy and left no temporary file behind.
    // Indexing relies on Names() giving the shorter name first.
    ASSERT_EQ(names.size(), 2u) << name;
    EXPECT_EQ(names[0], "prefs.json");
    EXPECT_THAT(names[1], ::testing::StartsWith("prefs.json.broken-")) << name;
    // The copy set aside must match the damaged file byte for byte, so its contents can still be
    // recovered by hand.
    EXPECT_EQ(TempFolder::ReadText(root / names[1]), text) << name;
    EXPECT_EQ(PreferenceStore(file).GetInt("SoundEnabled"), 1) << name;
  }
}

TEST(PreferenceStore, SaveWritesOnlyWhenSomethingChanged) {
  TempFolder root;
  const auto file = root / "prefs.json";
  PreferenceStore prefs(file);
  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(std::filesystem::exists(file));  // a first start with nothing set writes nothing

  prefs.SetInt("MusicEnabled", 1);
  ASSERT_TRUE(prefs.Save());
  ASSERT_TRUE(std::filesystem::exists(file));

  // Unchanged values leave the store clean: a save after them does not touch the disk.
  std::filesystem::remove(file);
  // With the file gone, its reappearance would reveal a write. Setting the value already held and
  // deleting an absent key must both leave the flag down.
  prefs.SetInt("MusicEnabled", 1);
  prefs.DeleteKey("NeverSet");
  EXPECT_FALSE(prefs.IsDirty());
  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(std::filesystem::exists(file));

  prefs.SetString("SelectedLocale", "en");
  EXPECT_TRUE(prefs.IsDirty());
  ASSERT_TRUE(prefs.Save());
  EXPECT_EQ(PreferenceStore(file).GetString("SelectedLocale"), "en");
}

TEST(PreferenceStore, FailedSaveKeepsTheChangesForTheNextTry) {
  TempFolder root;
  // A plain file in place of a parent folder makes creating the folder fail whatever permissions
  // the test runs with.
  TempFolder::WriteText(root / "blocker", "a file where the data folder should be");
  const DataFolder folder(root / "blocker" / "data");
  PreferenceStore prefs(folder);
  prefs.SetInt("VibrationEnabled", 1);
  {
    CapturedLog log;
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "blocker"));
  }
  EXPECT_TRUE(prefs.IsDirty());

  // The retry sets nothing again: the value still held from before is enough. Save also has to
  // create both missing folder levels.
  std::filesystem::remove(root / "blocker");
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(PreferenceStore(folder).GetInt("VibrationEnabled"), 1);
}

}  // namespace
}  // namespace bw
