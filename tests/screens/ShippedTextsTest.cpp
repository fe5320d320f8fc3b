/*
 * Compares the shipped translation tables with each other and with the texts the game shows. Keys
 * are gathered from two places, the JSON of scenes and prefabs and the C++ sources, and must be
 * found in the English table. The other languages are then held to the same keys as English, so
 * together the tests cover a text from where it is used to its translations. They read the asset
 * and source folders directly, so a new text or language is picked up from the files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "platform/services/Localization.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// The keys of every localised text in the shipped scenes and prefabs.
std::set<std::string> LocalizedKeys() {
  std::set<std::string> keys;
  // A lambda cannot name itself while its type is being deduced, so it receives itself as the
  // first argument. Looping over a JSON object visits its values, which lets one walk reach
  // components at any depth.
  auto walk = [&](auto& self, const nlohmann::json& node) -> void {
    if (node.is_object()) {
      auto text = node.find("LocalizedText");
      if (text != node.end() && text->is_object() && text->contains("key"))
        keys.insert((*text)["key"].get<std::string>());
      for (const auto& child : node) self(self, child);
    } else if (node.is_array()) {
      for (const auto& child : node) self(self, child);
    }
  };
  for (const char* folder : {"scenes", "prefabs"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(BALLWORKS_ASSETS_DIR) / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      walk(walk, nlohmann::json::parse(in));
    }
  }
  return keys;
}

nlohmann::json Table(const std::string& code) {
  std::ifstream in(fs::path(BALLWORKS_ASSETS_DIR) / "locales" / code / "Main.json");
  return nlohmann::json::parse(in);
}

std::set<std::string> KeysOf(const nlohmann::json& table) {
  std::set<std::string> keys;
  for (const auto& [key, value] : table.items()) keys.insert(key);
  return keys;
}

bool HasLetters(const std::string& text) {
  // Bytes from 0x80 up belong to multi-byte UTF-8 characters and count as letters, so Cyrillic
  // text is noticed as well as "Play", while "12" is not. Taking the character as unsigned keeps
  // negative values out of isalpha.
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
}

// Texts that code fills with a "Main" key: "Main", "key" in the sources.
std::set<std::string> KeysUsedByCode() {
  std::set<std::string> keys;
  // The captured key may hold escaped characters and is kept as spelt in the source, with its
  // backslashes. The raw string needs its own delimiter because the pattern contains a bracket
  // followed by a quote, which would end a plain one.
  const std::regex use(R"re("Main",\s*"((?:[^"\\]|\\.)*)")re");
  // Matches an entry such as {Name, "Some text"} and captures the quoted part. It is loose enough
  // to match ordinary initialisers, so it is applied to one header.
  const std::regex name(R"re(\{\w+,\s*"([^"]+)"\})re");
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(BALLWORKS_SOURCE_DIR) / "src")) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    // The regex iterators refer to this string and do not copy it, so it must live until both
    // loops are done.
    const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator it(source.begin(), source.end(), use), end; it != end; ++it)
      keys.insert((*it)[1]);
    if (entry.path().filename() == "Achievements.h")
      for (std::sregex_iterator it(source.begin(), source.end(), name), end; it != end; ++it)
        keys.insert((*it)[1]);
  }
  return keys;
}

const char* const kLanguages[] = {"en", "fr", "de", "es", "it", "pt", "nl", "pl", "tr", "ru"};

TEST(ShippedTexts, EveryLanguageHasExactlyTheKeysOfEnglish) {
  const std::set<std::string> english = KeysOf(Table("en"));
  Localization locales(fs::path(BALLWORKS_ASSETS_DIR) / "locales");
  locales.Initialize();
  std::set<std::string> shipped;
  for (const auto& l : locales.AvailableLocales()) shipped.insert(l.code);
  // Comparing whole sets fails both for a language that is missing and for an extra one that
  // kLanguages does not list.
  EXPECT_EQ(shipped, std::set<std::string>(std::begin(kLanguages), std::end(kLanguages)));
  for (const char* code : kLanguages) {
    SCOPED_TRACE(code);
    const nlohmann::json table = Table(code);
    EXPECT_EQ(KeysOf(table), english);
    // A placeholder is expected if either the key or the English text has it. "Level Completed!"
    // has none in its key, yet the French text carries {0}, so the English text must supply it.
    // The comparison works both ways: a placeholder added by a translation fails too.
    for (const auto& [key, value] : table.items()) {
      EXPECT_FALSE(value.get<std::string>().empty()) << key;
      // Every placeholder of the English text is kept.
      for (const char* p : {"{0}", "{1}"})
        EXPECT_EQ(key.find(p) != std::string::npos ||
                      Table("en")[key].get<std::string>().find(p) != std::string::npos,
                  value.get<std::string>().find(p) != std::string::npos)
            << key;
    }
  }
}

TEST(ShippedTexts, EveryShownTextOfEverySceneAndPrefabHasAKeyInEnglish) {
  const std::set<std::string> english = KeysOf(Table("en"));
  std::set<std::string> keys = LocalizedKeys();
  const std::set<std::string> code = KeysUsedByCode();
  // Guards against a pattern or path that no longer finds anything, which would make the check
  // below pass on an empty set.
  ASSERT_GT(code.size(), 10u);
  keys.insert(code.begin(), code.end());
  for (const std::string& key : keys)
    EXPECT_TRUE(english.count(key)) << "no English text for \"" << key << "\"";
  // A text with words that no key fills stays English in every language.
  auto walk = [&](auto& self, const nlohmann::json& node, const std::string& file) -> void {
    if (node.is_object()) {
      auto text = node.find("Text");
      // Text and LocalizedText are looked for on the same node, so a key on a parent or child does
      // not excuse a text.
      if (text != node.end() && text->is_object() && text->contains("text") &&
          !node.contains("LocalizedText")) {
        const std::string shown = (*text)["text"].get<std::string>();
        // Numbers and signs need no translation and pass. "x1" has a letter but is the one text
        // let through by name.
        EXPECT_FALSE(HasLetters(shown) && shown != "x1") << file << ": \"" << shown << "\" has no key";
      }
      for (const auto& child : node) self(self, child, file);
    } else if (node.is_array()) {
      for (const auto& child : node) self(self, child, file);
    }
  };
  for (const char* folder : {"scenes", "prefabs"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(BALLWORKS_ASSETS_DIR) / folder)) {
      // The engine's own test screen is drawn by the engine's tests, without the game's parts.
      if (entry.path().extension() != ".json" || entry.path().filename() == "UiTest.json") continue;
      std::ifstream in(entry.path());
      walk(walk, nlohmann::json::parse(in), entry.path().filename().string());
    }
  }
}

// French sets a no-break space before ! ? : ; so the sign never starts a line on its own.
TEST(ShippedTexts, FrenchKeepsItsHighPunctuationOnTheWordsLine) {
  const nlohmann::json french = Table("fr");
  for (const auto& [key, value] : french.items()) {
    const std::string text = value.get<std::string>();
    // Looks for an ordinary space before the sign. A no-break space is a different byte sequence
    // in UTF-8, so correct texts do not match.
    for (const char* sign : {" !", " ?", " :", " ;"}) EXPECT_EQ(text.find(sign), std::string::npos) << text;
  }
  EXPECT_EQ(french["Level Completed!"].get<std::string>(), "Niveau {0} terminé\u00a0!");
}

}  // namespace
}  // namespace bw
