/*
 * Drives the level selection screen through a headless game: each test writes a save, opens the
 * scene, presses buttons by their scene path and reads back what the widgets show. Open must run
 * first, because loading Home is what fills the save that the tests then overwrite. After a press
 * the tests step frames before they look, since sliding and scene changes take effect while frames
 * run. The last tests also follow a level unlocked by the screen itself into the save and its
 * file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "ScreenHarness.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "screens/LevelSelectionManager.h"

namespace bw::test {
namespace {

std::string Grid(const std::string& range) { return "Canvas/SafeArea/Content/Grid " + range; }
// Level("1-20", 4) gives "Canvas/SafeArea/Content/Grid 1-20/Buttons/Level 4", the button itself;
// the tests append "/Lock", "/Star" or "/Number" to reach its children.
std::string Level(const std::string& range, int level) {
  return Grid(range) + "/Buttons/Level " + std::to_string(level);
}

long CountOf(const std::vector<std::string>& list, const std::string& value) {
  return std::count(list.begin(), list.end(), value);
}

// The level selection screen on a save set before it opens.
void Open(ScreenHarness& game, std::vector<std::string> unlocked,
          std::map<std::string, std::int32_t> stars = {}, std::vector<std::string> completed = {}) {
  // An ASSERT in a helper returns from the helper only, so after a failed load the calling test
  // still runs on.
  ASSERT_TRUE(game.app->LoadScene("Home"));  // loads the save
  game.Frames(1);
  // The save is changed after Home has loaded it and before LevelSelection opens, so the new
  // screen starts from these lists. Setting them earlier would let the load replace them.
  game.Save().UnlockedLevels = std::move(unlocked);
  game.Save().LevelsStars = std::move(stars);
  game.Save().CompletedLevels = std::move(completed);
  ASSERT_TRUE(game.app->LoadScene("LevelSelection"));
  game.Frames(1);
}

TEST(LevelSelection, ButtonsShowNumberLockAndStarFromTheSave) {
  ScreenHarness game;
  Open(game, {"1", "2", "3"}, {{"1", 1}, {"2", 0}, {"5", 1}});
  game.Press("Canvas/SafeArea/Content/Ranges/Range 1-20");
  game.Frames(2);
  ASSERT_TRUE(game.Find(Grid("1-20"))->ActiveSelf());
  // Level 2 has a star entry of 0 and level 3 has no entry, and neither shows a star. Level 5 is
  // locked yet has a star in the save, so it shows both: the star does not depend on the lock.
  const struct {
    int level;
    bool locked;
    bool star;
  } cases[] = {{1, false, true}, {2, false, false}, {3, false, false},
               {4, true, false}, {5, true, true},   {20, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    const std::string path = Level("1-20", c.level);
    EXPECT_EQ(game.Get<Text>(path + "/Number")->text, std::to_string(c.level) + ".");
    EXPECT_EQ(game.Find(path + "/Lock")->ActiveSelf(), c.locked);
    EXPECT_EQ(game.Get<Button>(path)->interactable, !c.locked);
    EXPECT_EQ(game.Find(path + "/Star")->ActiveSelf(), c.star);
  }
  // Press calls the button directly even though it is not interactable, so this checks that the
  // locked button itself refuses.
  game.Press(Level("1-20", 4));
  game.Frames(1);
  EXPECT_EQ(game.Active(), "LevelSelection") << "a locked level does not open";
  // Level 3 is both unlocked and one of the three level scenes the harness supplies, so there is a
  // scene to open.
  game.Press(Level("1-20", 3));
  game.Frames(1);
  EXPECT_EQ(game.Active(), "3");
}

TEST(LevelSelection, CompletedLevelsLookCompletedAndTheirStarStaysInsideTheButton) {
  ScreenHarness game;
  Open(game, {"1", "2", "3"}, {{"1", 1}, {"2", 0}}, {"1", "2"});
  game.Press("Canvas/SafeArea/Content/Ranges/Range 1-20");
  game.Frames(2);
  // Levels 1 and 2 are completed, 3 is unlocked but not completed, and 4 is locked. The last two
  // share the plain sprite, so the lock alone does not change the button's picture.
  const struct {
    int level;
    const char* sprite;
  } cases[] = {
      {1, "LevelButton_Completed"}, {2, "LevelButton_Completed"}, {3, "LevelButton"}, {4, "LevelButton"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    const UiImage* image = game.Get<UiImage>(Level("1-20", c.level));
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite, nullptr);
    const std::string name = image->sprite->Name();
    const std::string wanted = std::string("UI/") + c.sprite;
    // Compares the end of the name, so a folder in front of "UI/" does not matter. The size test
    // must come first: with a shorter name the unsigned subtraction would wrap round and compare
    // would throw. A completed sprite cannot pass for the plain one, because its name ends in
    // "_Completed".
    EXPECT_TRUE(name.size() >= wanted.size() &&
                name.compare(name.size() - wanted.size(), wanted.size(), wanted) == 0)
        << name;
  }
  // The badge's rectangle lies within its button's, in every grid.
  for (const char* range : {"1-20", "41-60", "81-100"}) {
    // stoi stops at the first character that is not a digit, so "41-60" gives 41, the first level
    // of that grid.
    const int first = std::stoi(range);
    const auto* button = game.Get<RectTransform>(Level(range, first));
    const auto* star = game.Get<RectTransform>(Level(range, first) + "/Star");
    ASSERT_NE(star, nullptr) << range;
    const Rect outer = button->ScreenRect();
    const Rect inner = star->ScreenRect();
    EXPECT_GE(inner.x, outer.x) << range;
    EXPECT_GE(inner.y, outer.y) << range;
    EXPECT_LE(inner.x + inner.width, outer.x + outer.width) << range;
    EXPECT_LE(inner.y + inner.height, outer.y + outer.height) << range;
  }
}

TEST(LevelSelection, ARangeSlidesInAndBackSlidesOutOnceThenGoesHome) {
  ScreenHarness game;
  Open(game, {"1"});
  auto* manager = game.Get<LevelSelectionManager>("LevelSelectionManager");
  auto* content = game.Get<RectTransform>("Canvas/SafeArea/Content");
  // An unknown range must leave the screen as it was: no active grid and the content still at 0.
  manager->SelectLevelsRange("no such range");
  game.Frames(2);
  EXPECT_EQ(manager->ActiveButtons(), nullptr);
  EXPECT_EQ(content->anchoredPosition.x, 0.0f);

  game.Press("Canvas/SafeArea/Content/Ranges/Range 21-40");
  // 0.25 s is 15 frames, which must catch the content in the middle of its slide. The 18 frames
  // after it make 33, or 0.55 s, by which time it rests at exactly -1500.
  game.Seconds(0.25);
  EXPECT_LT(content->anchoredPosition.x, -100.0f);
  EXPECT_GT(content->anchoredPosition.x, -1400.0f);
  game.Seconds(0.3);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, -1500.0f);
  EXPECT_EQ(manager->ActiveButtons(), game.Find(Grid("21-40")));

  game.Press("Canvas/SafeArea/BackButton");
  game.Seconds(0.1);
  // The second press comes 6 frames into the slide back. The 27 frames that follow make 33 since
  // the first press, the same time the slide in was given, so a press that restarted the slide or
  // left the screen would show up here.
  game.Press("Canvas/SafeArea/BackButton");
  EXPECT_TRUE(manager->GoingBack());
  game.Seconds(0.45);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f);
  EXPECT_FALSE(manager->GoingBack());
  EXPECT_FALSE(game.Find(Grid("21-40"))->ActiveSelf());
  EXPECT_EQ(game.Active(), "LevelSelection") << "the second back during the slide did nothing";

  // With the content back at 0 and no range open, the same button now leaves for Home.
  game.Press("Canvas/SafeArea/BackButton");
  game.Frames(1);
  EXPECT_EQ(game.Active(), "Home");
}

TEST(LevelSelection, PlayersPastLevelSixtyGetLevelSixtyOneAndItsRangeOnce) {
  ScreenHarness game;
  std::vector<std::string> unlocked;
  for (int i = 1; i <= 60; ++i) unlocked.push_back(std::to_string(i));
  Open(game, unlocked);
  // Open takes no ranges, so they are set once the screen is up. That is early enough, because the
  // first press on a range comes later.
  game.Save().UnlockedLevelsRange = {"1-20", "21-40", "41-60"};
  // Two visits here and the press after the loop open the range three times in all. Counts of
  // exactly 1 below show that a repeated visit adds no duplicate to either list.
  for (int visit = 0; visit < 2; ++visit) {
    game.Press("Canvas/SafeArea/Content/Ranges/Range 61-80");
    game.Frames(2);
    ASSERT_TRUE(game.app->LoadScene("LevelSelection"));
    game.Frames(1);
  }
  game.Press("Canvas/SafeArea/Content/Ranges/Range 61-80");
  game.Frames(2);
  EXPECT_FALSE(game.Find(Level("61-80", 61) + "/Lock")->ActiveSelf());
  EXPECT_TRUE(game.Get<Button>(Level("61-80", 61))->interactable);
  EXPECT_TRUE(game.Find(Level("61-80", 62) + "/Lock")->ActiveSelf());
  EXPECT_EQ(CountOf(game.Save().UnlockedLevels, "61"), 1);
  EXPECT_EQ(CountOf(game.Save().UnlockedLevelsRange, "61-80"), 1);
  // The file holds it too.
  std::ifstream file(game.Folder() / DataCtrl::kFileName, std::ios::binary);
  // The extra parentheses round the first iterator keep this from being read as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Rebuilding the data from the file's bytes makes the check independent of the save held in
  // memory.
  Data onDisk = Data::FromBytes(bytes);
  EXPECT_EQ(CountOf(onDisk.UnlockedLevels, "61"), 1);
  EXPECT_EQ(CountOf(onDisk.UnlockedLevelsRange, "61-80"), 1);
}

TEST(LevelSelection, LevelSixtyOneStaysLockedBeforeLevelSixty) {
  ScreenHarness game;
  // Level 59 is unlocked but 60 is not, just short of the condition in the test before. Opening
  // the range must then show level 61 locked and add nothing to the save.
  Open(game, {"1", "59"});
  game.Press("Canvas/SafeArea/Content/Ranges/Range 61-80");
  game.Frames(2);
  EXPECT_TRUE(game.Find(Level("61-80", 61) + "/Lock")->ActiveSelf());
  EXPECT_EQ(CountOf(game.Save().UnlockedLevels, "61"), 0);
  EXPECT_EQ(CountOf(game.Save().UnlockedLevelsRange, "61-80"), 0);
}

}  // namespace
}  // namespace bw::test
