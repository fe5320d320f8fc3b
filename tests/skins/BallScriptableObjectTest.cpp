/*
 * Loads ball skins from folders of JSON files, once from the game's own assets and once from a
 * temporary folder full of mistakes. The first test holds the shipped skins to the rules the shop
 * relies on: order, pictures, rising prices and a proper link or reward count. The second shows
 * that a bad file costs only itself: it is left out with one error line naming the file and the
 * reason, and the good files around it still load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AssetManifest.h"
#include "platform/core/Log.h"
#include "platform/storage/TempFolder.h"
#include "skins/BallScriptableObject.h"

namespace bw {
namespace {

TEST(BallScriptableObject, TheShopsSkinsLoadWithDefaultFirst) {
  CapturedLog log;
  const auto skins = BallScriptableObject::LoadFolder(std::filesystem::path(BALLWORKS_ASSETS_DIR) / "skins");
  // A skin that is left out logs an error, so an empty log means no shipped file was refused.
  EXPECT_THAT(log.Lines(), ::testing::IsEmpty());
  std::vector<std::string> ids;
  for (const auto& s : skins) ids.push_back(s.Id);
  // This must stop the test when it fails, since ids[0] and skins[0] are read below.
  ASSERT_GE(ids.size(), 16u);
  EXPECT_EQ(ids[0], "Default");
  // lastPrice starts below zero so that the free Default skin, at price 0, passes the first
  // comparison.
  int rewarded = 0, social = 0, lastPrice = -1;
  for (const auto& s : skins) {
    // The id names the ball's sprite in the levels, so every skin needs a real picture.
    EXPECT_EQ(s.Sprite, "Sprites/Balls/" + s.Id);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(BALLWORKS_ASSETS_DIR) / "sprites" / "Balls" /
                                        (s.Id + ".png")))
        << s.Id;
    if (s.IsRewarded) {
      ++rewarded;
      EXPECT_GT(s.RewardsNeeded, 0) << s.Id;
    } else if (s.IsSocial) {
      ++social;
      EXPECT_THAT(s.SocialUrl, ::testing::StartsWith("https://")) << s.Id;
    } else {
      // The comparison is strict, so two purchasable skins at the same price fail too. Rewarded
      // and social skins between them are passed over and do not reset the last price.
      EXPECT_GT(s.Price, lastPrice) << s.Id;  // purchasable skins get dearer down the grid
      lastPrice = s.Price;
    }
  }
  EXPECT_EQ(skins[0].Price, 0);
  EXPECT_THAT(rewarded, ::testing::AllOf(::testing::Ge(2), ::testing::Le(3)));
  EXPECT_THAT(social, ::testing::AllOf(::testing::Ge(1), ::testing::Le(2)));
}

TEST(BallScriptableObject, BadFilesAreLeftOutWithTheFileAndFieldNamed) {
  CapturedLog log;
  test::TempFolder temp;
  // The fields after the id that make a valid skin. Files built with it differ from a good one in
  // just the point they test.
  const std::string good =
      R"("Sprite": "s.png", "Price": 3, "IsRewarded": false, "RewardsNeeded": 0, "IsSocial": false,)"
      R"( "SocialSprite": "", "SocialUrl": "")";
  // The numbers in the names fix the order: 00-Default comes first and keeps the id, so 01-Twice
  // is the one refused as a repeat. 08-Marble stands after seven bad files to show that loading
  // goes on.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"00-Default.json", R"({"Id": "Default", )" + good + "}"},
      {"01-Twice.json", R"({"Id": "Default", )" + good + "}"},
      {"02-Price.json",
       R"({"Id": "Cheap", "Sprite": "s.png", "Price": -1, "IsRewarded": false, "RewardsNeeded": 0,)"
       R"( "IsSocial": false, "SocialSprite": "", "SocialUrl": ""})"},
      {"03-Missing.json", R"({"Id": "Half", "Sprite": "s.png"})"},
      {"04-Extra.json", R"({"Id": "Extra", "Colour": "red", )" + good + "}"},
      {"05-Social.json",
       R"({"Id": "Link", "Sprite": "s.png", "Price": 0, "IsRewarded": false, "RewardsNeeded": 0,)"
       R"( "IsSocial": true, "SocialSprite": "", "SocialUrl": "file:///etc/passwd"})"},
      {"06-Syntax.json", R"({"Id": )"},
      {"07-Flag.json",
       R"({"Id": "Flag", "Sprite": "s.png", "Price": 0, "IsRewarded": "yes", "RewardsNeeded": 0,)"
       R"( "IsSocial": false, "SocialSprite": "", "SocialUrl": ""})"},
      {"08-Marble.json", R"({"Id": "Marble", )" + good + "}"},
      // Used to be logged as the library's bare message, with no file.
      {"09-Huge.json",
       R"({"Id": "Huge", "Sprite": "s.png", "Price": 1e999, "IsRewarded": false, "RewardsNeeded": 0,)"
       R"( "IsSocial": false, "SocialSprite": "", "SocialUrl": ""})"},
      {"notes.txt", "not a skin"},
  };
  for (const auto& [name, text] : files) test::TempFolder::WriteText(temp / name, text);
  test::WriteAssetManifest(temp.Path());

  const auto skins = BallScriptableObject::LoadFolder(temp.Path());
  // Ten JSON files less eight bad ones leave two skins; notes.txt yields no skin.
  ASSERT_EQ(skins.size(), 2u);
  EXPECT_EQ(skins[0].Id, "Default");
  EXPECT_EQ(skins[1].Id, "Marble");
  EXPECT_EQ(skins[1].Price, 3);
  const std::vector<std::pair<std::string, std::string>> reasons = {
      {"01-Twice.json", "already the id of an earlier skin"},
      {"02-Price.json", "Price: expected a whole number"},
      {"03-Missing.json", "Price: missing"},
      {"04-Extra.json", "Colour: unknown field"},
      {"05-Social.json", "SocialUrl: a social skin needs"},
      {"06-Syntax.json", "parse error"},
      {"07-Flag.json", "IsRewarded: expected true or false"},
      {"09-Huge.json", "09-Huge.json: a number is too large"},
  };
  // Exactly one line for each refused file: 03-Missing lacks several fields but is reported once,
  // and notes.txt is passed over silently. The size check also keeps the index below in range.
  ASSERT_EQ(log.Lines().size(), reasons.size());
  for (std::size_t i = 0; i < reasons.size(); ++i) {
    EXPECT_EQ(log.Lines()[i].level, LogLevel::Error);
    // Line i is compared with reason i, so the errors must come in file order; a new bad file
    // needs its reason at the same place in the list.
    EXPECT_THAT(log.Lines()[i].text, ::testing::HasSubstr(reasons[i].first));
    EXPECT_THAT(log.Lines()[i].text, ::testing::HasSubstr(reasons[i].second));
  }
}

}  // namespace
}  // namespace bw
