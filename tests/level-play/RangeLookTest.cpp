/*
 * Checks how a level's name selects a range and how that range colours the shell. One test asks
 * RangeLook directly for indices; the others load a bare shell under a chosen scene name through
 * SeenIn and compare the sprite and colours found on its tray band and counter panel. A scene gets
 * its range from its number or from an override that names one, and without either it keeps the
 * shell's colours.
 */
#include <gtest/gtest.h>

#include "level-play/LevelHarness.h"
#include "level-play/RangeLook.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiImage.h"

namespace bw::test {
namespace {

RangeLook* LookOf(LevelHarness& level) {
  GameObject* looks = level.app->GetEngine().ActiveScene()->Find("Shell/RangeLooks");
  return looks ? looks->GetComponent<RangeLook>() : nullptr;
}

UiImage* Image(LevelHarness& level, const std::string& path) {
  GameObject* object = level.app->GetEngine().ActiveScene()->Find(path);
  return object ? object->GetComponent<UiImage>() : nullptr;
}

TEST(RangeLook, EachLevelNumberFallsInItsRangeOfTwenty) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", ""));
  RangeLook* look = LookOf(level);
  ASSERT_NE(look, nullptr);
  ASSERT_EQ(look->Count(), 5) << "the shipped table has every range";
  // The cases sit on the edges: 20 is the last Workshop level and 21 the first of Motion. Expected
  // values are range names, so the test does not depend on the order of the table.
  const std::pair<const char*, const char*> cases[] = {
      {"1", "Workshop"}, {"20", "Workshop"}, {"21", "Motion"},  {"40", "Motion"},
      {"41", "Danger"},  {"61", "Gravity"},  {"80", "Gravity"}, {"100", "Mastery"}};
  for (const auto& [levelName, range] : cases) {
    int index = look->IndexOfLevel(levelName);
    // A failed lookup gives -1, so this stops the test before the index is used on the table.
    ASSERT_GE(index, 0) << levelName;
    EXPECT_EQ(look->ranges[index], range) << levelName;
  }
  // The whole name must be a number from 1 up: "21b" is refused although it begins with a valid
  // one.
  for (const char* notALevel : {"Home", "LevelSelection", "", "0", "21b", "-3"})
    EXPECT_EQ(look->IndexOfLevel(notALevel), -1) << '"' << notALevel << '"';
}

// Holds copies because the game they were read from is gone when SeenIn returns; the shared
// pointer keeps the sprite alive beyond it.
struct Seen {
  std::shared_ptr<const Sprite> band;
  Color bandColor;
  Color stakes;
};

// What the tray's band and the counter's panel show in scene `name`, a bare level shell whose
// looks are changed by `looks` (the fields of its RangeLook, or nothing).
Seen SeenIn(const std::string& name, const std::string& looks = "") {
  LevelHarness level({"Splash", "Home", "LevelSelection", name});
  level.app->Loader().AddFile("scenes/" + name + ".json",
                              R"({"objects": [{"name": "Shell", "prefab": "LevelShell", "overrides": {
      "RangeLooks": {"components": {"RangeLook": {)" +
                                  looks + "}}}}}]}");
  EXPECT_TRUE(level.app->LoadScene(name));
  level.Frames(2);
  UiImage* band = Image(level, "Shell/Canvas/Tray/AccentBand");
  UiImage* stakes = Image(level, "Shell/Canvas/SafeArea/Stakes");
  if (!band || !stakes) {
    // The fatal ASSERT macros need a void function, so the failure is recorded by hand and an
    // empty result returned, whose null band the callers can test.
    ADD_FAILURE() << "the shell has no accent band or counter";
    return {};
  }
  return {band->sprite, band->color, stakes->color};
}

TEST(RangeLook, ALevelWearsTheAccentOfItsRangeOnTheTrayAndTheCounter) {
  LevelHarness level;
  ASSERT_TRUE(level.Load("7", ""));
  RangeLook& look = *LookOf(level);

  Seen workshop = SeenIn("7");
  Seen motion = SeenIn("30");
  // "Sandbox2" is no level number, so its range comes from the override alone. The last test loads
  // the same name without it and gets no range.
  Seen danger = SeenIn("Sandbox2", R"("range": "Danger")");
  ASSERT_NE(workshop.band, nullptr);
  EXPECT_EQ(workshop.band->Name(), "Sprites/UI/RangeBand_Workshop");
  EXPECT_EQ(workshop.band->Name(), look.bands[look.IndexOf("Workshop")]->Name());
  EXPECT_EQ(motion.band->Name(), look.bands[look.IndexOf("Motion")]->Name());
  ASSERT_NE(danger.band, nullptr) << "a scene that names its range wears it";
  EXPECT_EQ(danger.band->Name(), look.bands[look.IndexOf("Danger")]->Name());
  EXPECT_EQ(motion.bandColor, Color::White()) << "the band shows untinted";
  // The counter's panel is a pale accent: teal leans blue, tan and vermillion lean red.
  EXPECT_GT(motion.stakes.b, motion.stakes.r);
  EXPECT_GT(workshop.stakes.r, workshop.stakes.b);
  EXPECT_GT(danger.stakes.r, danger.stakes.g);
  // 0xA8 is 168, an alpha of about 0.659: the accent replaces the panel's red, green and blue
  // only.
  EXPECT_NEAR(motion.stakes.a, 0xA8 / 255.0f, 1e-3f) << "the panel keeps its own see-through";
}

TEST(RangeLook, ASceneOfNoRangeKeepsTheShellsOwnColours) {
  Seen none = SeenIn("Sandbox2");
  EXPECT_EQ(none.bandColor.a, 0.0f) << "no band shows";
  EXPECT_EQ(none.stakes, Color::FromBytes(255, 255, 255, 0xA8));
}

}  // namespace
}  // namespace bw::test
