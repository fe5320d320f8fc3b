#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/services/Localization.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// The keys of every localised text in the shipped scenes and prefabs.
std::set<std::string> LocalizedKeys() {
  std::set<std::string> keys;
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

TEST(ShippedTexts, EveryLocalisedTextOfTheGameIsInEveryLanguage) {
  std::set<std::string> keys = LocalizedKeys();
  ASSERT_GT(keys.size(), 10u);
  Localization locales(fs::path(BALLWORKS_ASSETS_DIR) / "locales");
  locales.Initialize();
  ASSERT_GE(locales.AvailableLocales().size(), 3u);
  for (const auto& locale : locales.AvailableLocales())
    for (const std::string& key : keys)
      EXPECT_TRUE(locales.Has(locale.code, "Main", key)) << locale.code << ": " << key;
}

}  // namespace
}  // namespace bw
