/*
 * Checks text lookup against a few small locale folders written afresh for each test. A text is
 * sought in the selected locale, then in en, and at last the key itself is shown, with
 * placeholders filled in whichever was found. Problems are logged rather than thrown, so many
 * checks read the captured log. The last test runs on the shipped locale files instead.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/Localization.h"
#include "platform/services/ServiceTestFolder.h"

namespace bw {
namespace {

class LocalizationTest : public ::testing::Test {
 protected:
  // Each locale serves a different path: de lacks "Only English" and holds a number where a text
  // belongs, fr cannot be parsed at all, and README.txt lies beside the locale folders without
  // being one.
  LocalizationTest() {
    folder.Write("en/Main.json", R"({"Level Completed!": "Level {0} Completed!", "Tries": "{0} / {1}",
                                     "Only English": "Hello"})");
    folder.Write("de/Main.json", R"({"Level Completed!": "Level {0} geschafft!", "Tries": "{0} von {1}",
                                     "Broken": 5})");
    folder.Write("fr/Main.json", "{ not json");
    folder.Write("README.txt", "not a locale");
  }

  // Counts matches instead of just finding one, so that a warning repeated on every lookup is
  // noticed.
  int Warnings(const CapturedLog& log, std::string_view fragment) const {
    int n = 0;
    for (const auto& line : log.Lines())
      n += line.level == LogLevel::Warning && line.text.find(fragment) != std::string::npos;
    return n;
  }

  test::ServiceTestFolder folder;
  // Must follow `folder`, whose path it takes. It is built before the constructor body writes the
  // files, so it can find them only later, from Initialize on.
  Localization locales{folder.Path()};
};

TEST_F(LocalizationTest, LooksUpTextsWithArgumentsInTheSelectedLocale) {
  // There is no de-AT folder, so the first preference is met by its language part, de, and en is
  // not reached.
  locales.Initialize({"de-AT", "en"});
  ASSERT_TRUE(locales.Initialization().IsDone());
  ASSERT_NE(locales.SelectedLocale(), nullptr);
  EXPECT_EQ(locales.SelectedLocale()->code, "de");
  EXPECT_EQ(locales.Get("Main", "Level Completed!", "12"), "Level 12 geschafft!");
  EXPECT_EQ(locales.Get("Main", "Tries", 2, 3), "2 von 3");

  // The number grows with a new selection, so a holder of an older number can tell that its texts
  // are out of date.
  const int version = locales.SelectionVersion();
  EXPECT_TRUE(locales.SelectLocale("en"));
  EXPECT_GT(locales.SelectionVersion(), version);
  EXPECT_EQ(locales.Get("Main", "Level Completed!", 7), "Level 7 Completed!");
}

TEST_F(LocalizationTest, FindsLocalesAndMakesTheStartUpChoice) {
  locales.Initialize({"pt-BR"});
  std::vector<std::string> codes;
  for (const auto& l : locales.AvailableLocales()) codes.push_back(l.code);
  // The codes are expected in sorted order, and fr is listed although its only table is broken.
  EXPECT_EQ(codes, (std::vector<std::string>{"de", "en", "fr"}));
  EXPECT_EQ(locales.SelectedLocale()->code, "en");  // nothing preferred is there: the default

  CapturedLog log;
  EXPECT_FALSE(locales.SelectLocale("es"));
  EXPECT_EQ(locales.SelectedLocale()->code, "en");
  EXPECT_EQ(Warnings(log, "\"es\""), 1);
  // The settings screen may select none, when a stored code matches nothing: texts then
  // come from the default locale.
  locales.SelectLocale(locales.FindLocale("es"));
  // FindLocale gives null for an unknown code, and selecting null clears the choice, unlike the
  // unknown code above, which left en selected.
  EXPECT_EQ(locales.SelectedLocale(), nullptr);
  EXPECT_EQ(locales.Get("Main", "Level Completed!", 3), "Level 3 Completed!");
}

TEST_F(LocalizationTest, MissingTextsFallBackToTheDefaultLocaleThenToTheKeyWithOneWarning) {
  locales.Initialize({"de"});
  // Capturing begins after Initialize and still catches the error about "Broken" below, so tables
  // are read on first use.
  CapturedLog log;
  EXPECT_EQ(locales.Get("Main", "Only English"), "Hello");
  EXPECT_EQ(locales.Get("Main", "Only English"), "Hello");
  EXPECT_EQ(Warnings(log, "Main/\"Only English\" is missing in locale de; using en"), 1);

  EXPECT_EQ(locales.Get("Main", "Nowhere {0}", 4), "Nowhere 4");
  // A different argument still means the same missing key, so no second warning is due.
  EXPECT_EQ(locales.Get("Main", "Nowhere {0}", 5), "Nowhere 5");
  EXPECT_EQ(Warnings(log, "showing the key"), 1);

  // An entry that is not a text is reported with its file and key; the rest of the table works.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Broken\": expected a text"));
  // The entry was rejected in de and does not exist in en, which leaves the key.
  EXPECT_EQ(locales.Get("Main", "Broken"), "Broken");

  // A broken file is reported once and its locale falls back.
  log.Clear();
  ASSERT_TRUE(locales.SelectLocale("fr"));
  EXPECT_EQ(locales.Get("Main", "Level Completed!", 9), "Level 9 Completed!");
  EXPECT_EQ(locales.Get("Main", "Tries", 1, 3), "1 / 3");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "fr/Main.json: not valid JSON: parse error at line 1"));

  // Table names come from scenes and must not reach outside the locale folder.
  EXPECT_EQ(locales.Get("../de/Main", "Level Completed!"), "Level Completed!");
  EXPECT_EQ(locales.Get("", "Tries"), "Tries");
}

TEST_F(LocalizationTest, FormatFillsNumberedPlaceholders) {
  struct Case {
    const char* pattern;
    const char* expected;
  };
  const std::vector<std::string> args{"a", "b"};
  // Doubled braces give literal ones, so "{{0}}" becomes "{0}". The index is read as a number, so
  // "{01}" picks argument 1, "b". A number without an argument, a name and an unclosed brace are
  // left as they stand.
  for (const auto& c : {Case{"{0}-{1}", "a-b"}, Case{"{1}{0}{1}", "bab"}, Case{"{{0}} = {0}", "{0} = a"},
                        Case{"{2} stays", "{2} stays"}, Case{"{x} {0", "{x} {0"}, Case{"}{", "}{"},
                        Case{"{01}", "b"}, Case{"", ""}}) {
    EXPECT_EQ(Localization::Format(c.pattern, args), c.expected) << c.pattern;
  }
}

TEST_F(LocalizationTest, NoLocalesMeansKeysAndAFailedStartUp) {
  // Lookups must go on working after a failed start; the unused argument is ignored because the
  // key has no placeholder.
  Localization empty(folder.Path() / "missing");
  CapturedLog log;
  empty.Initialize();
  EXPECT_TRUE(empty.Initialization().Failed());
  EXPECT_TRUE(empty.AvailableLocales().empty());
  EXPECT_EQ(empty.Get("Main", "Level Completed!", 1), "Level Completed!");
}

TEST(ShippedLocales, EveryLocaleTitlesTheCompletedLevelWithItsNumber) {
  Localization locales(std::filesystem::path(BALLWORKS_ASSETS_DIR) / "locales");
  locales.Initialize();
  ASSERT_GE(locales.AvailableLocales().size(), 2u);
  ASSERT_NE(locales.FindLocale("en"), nullptr);
  for (const auto& locale : locales.AvailableLocales()) {
    // Asks each locale directly, since Get could hide a missing entry behind the English one.
    EXPECT_TRUE(locales.Has(locale.code, "Main", "Level Completed!")) << locale.code;
    locales.SelectLocale(&locale);
    // Finding 42 in the result proves that the translation kept its placeholder.
    EXPECT_NE(locales.Get("Main", "Level Completed!", 42).find("42"), std::string::npos) << locale.code;
  }
}

}  // namespace
}  // namespace bw
