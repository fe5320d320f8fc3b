/*
 * Checks the left-handed, larger text and reduced motion settings, from the switches on the
 * settings panel to their effect in the running game. The settings live in the preference store,
 * so most tests write a value there first, then open a scene and measure what it shows. Many run
 * once with the setting off and once with it on, because the off run proves that the measurement
 * can tell the two apart. Menu tests use ScreenHarness, level tests LevelHarness, and the text
 * test a DrawnGame that renders offscreen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "ScratchFolder.h"
#include "ScreenHarness.h"
#include "app/App.h"
#include "elements/Launcher.h"
#include "level-play/LevelHarness.h"
#include "persistence/SettingsManager.h"
#include "platform/animation/Animator.h"
#include "platform/backend/ImageFile.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "screens/HandednessLayout.h"
#include "screens/LargeText.h"
#include "screens/LevelCompletedPanel.h"
#include "skins/BallSelectionManager.h"

namespace bw::test {
namespace {

const std::string kPanel = ScreenHarness::kSettingsPanel;
const std::string kRows = kPanel + "/Panel/";

// Ties together the three places where one switch shows up: its button below the panel, its key in
// the preference store and the getter that reports its state.
struct SwitchCase {
  const char* row;
  const char* key;
  // A pointer to a member function, so one loop can ask each switch its own question with
  // (settings->*c.shown)().
  bool (SettingsManager::*shown)() const;
};
const SwitchCase kSwitches[] = {
    {"LeftHandedRow/LeftHandedButton", "LeftHanded", &SettingsManager::LeftHanded},
    {"LargeTextRow/LargeTextButton", "LargeText", &SettingsManager::LargeText},
    {"ReducedMotionRow/ReducedMotionButton", "ReducedMotion", &SettingsManager::ReducedMotion},
};

// Gives an empty name when the icon or its sprite is missing, so the checks on the name's ending
// fail with a message where a null pointer would crash.
std::string IconOf(ScreenHarness& game, const SwitchCase& c) {
  auto* icon = game.Get<UiImage>(kRows + c.row + "/Icon");
  return icon && icon->sprite ? icon->sprite->Name() : "";
}

// The off mark of the switch icons is a slash drawn with a dark edge; nothing else in the
// white icons is dark.
bool CarriesTheOffSlash(const std::string& sprite) {
  std::string error;
  // Sprite names may carry the "Sprites/" prefix, which is not part of the path on disk. It is 8
  // characters long, so "Sprites/Name" becomes "Name", and a name without the prefix is used as it
  // is.
  const std::string resource = sprite.rfind("Sprites/", 0) == 0 ? sprite.substr(8) : sprite;
  auto image = LoadImageFile(std::string(BALLWORKS_ASSETS_DIR) + "/sprites/" + resource + ".png", &error);
  if (!image) {
    // Returning false alone would look like an icon without a slash and let the checks on the "on"
    // icons pass, so an unreadable image is reported as a failure of its own.
    ADD_FAILURE() << error;
    return false;
  }
  int dark = 0;
  for (int y = 0; y < image->Height(); ++y)
    for (int x = 0; x < image->Width(); ++x) {
      const Rgba8 p = image->At(x, y);
      // Counts pixels that are nearly opaque and dark in all three channels. The alpha test leaves
      // out transparent pixels, whose colour is not seen.
      if (p.a > 200 && p.r < 100 && p.g < 100 && p.b < 100) ++dark;
    }
  // More than 50 such pixels are asked for, so that a few stray dark ones do not count as a slash.
  return dark > 50;
}

TEST(SettingsScreen, EverySwitchReadsTheSameWayTheSlashMeansOff) {
  ScreenHarness game;
  game.OpenSettings();
  auto* settings = game.Get<SettingsManager>("Canvas/SettingsPanel");
  ASSERT_NE(settings, nullptr);
  const struct {
    const char* name;
    std::shared_ptr<const Sprite> on, off;
  } switches[] = {{"sound", settings->soundOnImage, settings->soundOffImage},
                  {"music", settings->musicOnImage, settings->musicOffImage},
                  {"vibration", settings->vibrationOnImage, settings->vibrationOffImage},
                  {"left-handed", settings->leftHandedOnImage, settings->leftHandedOffImage},
                  {"larger text", settings->largeTextOnImage, settings->largeTextOffImage},
                  {"reduced motion", settings->reducedMotionOnImage, settings->reducedMotionOffImage}};
  int slashedOff = 0;
  for (const auto& s : switches) {
    SCOPED_TRACE(s.name);
    ASSERT_NE(s.on, nullptr);
    ASSERT_NE(s.off, nullptr);
    EXPECT_FALSE(CarriesTheOffSlash(s.on->Name())) << s.on->Name() << " shows the off slash for on";
    // The bool adds 0 or 1, giving the number of "off" icons that carry the slash.
    slashedOff += CarriesTheOffSlash(s.off->Name());
  }
  // Sound's off icon crosses the speaker out instead.
  EXPECT_EQ(slashedOff, 5);
}

TEST(AccessibilitySettings, EachSwitchStartsOffIsStoredUnderItsKeyAndShowsWhatIsStored) {
  for (const SwitchCase& c : kSwitches) {
    SCOPED_TRACE(c.key);
    {
      // The inner block ends this game before the next one is built, so two games never run side
      // by side here.
      ScreenHarness game;
      game.OpenSettings();
      auto* settings = game.Get<SettingsManager>(kPanel);
      EXPECT_FALSE((settings->*c.shown)()) << "off at the first start";
      EXPECT_TRUE(IconOf(game, c).ends_with("Off")) << IconOf(game, c);
      game.Press(kRows + c.row);
      game.Seconds(0.2);
      EXPECT_TRUE((settings->*c.shown)());
      // A new store reads the file from disk, so this proves the value was written and not merely
      // held in memory. The fallback of -1 tells a missing key from a stored 0.
      EXPECT_EQ(PreferenceStore(game.Prefs().FilePath()).GetInt(c.key, -1), 1) << "saved at once";
      EXPECT_TRUE(IconOf(game, c).ends_with("On")) << IconOf(game, c);
      game.Press(kRows + c.row);
      game.Seconds(0.2);
      // Switching off stores an explicit 0 and does not drop the key, which would give -1.
      EXPECT_EQ(PreferenceStore(game.Prefs().FilePath()).GetInt(c.key, -1), 0);
    }
    ScreenHarness next;
    // Set before the settings are opened, so the panel has to take its state from the store and
    // not from a press.
    next.Prefs().SetInt(c.key, 1);
    next.OpenSettings();
    EXPECT_TRUE((next.Get<SettingsManager>(kPanel)->*c.shown)()) << "the stored choice is shown";
    EXPECT_TRUE(IconOf(next, c).ends_with("On")) << IconOf(next, c);
  }
}

// The shell with two tray entries, one each side of the middle.
const char* kTwoEntries = R"({"objects": [{"name": "Shell", "prefab": "LevelShell", "overrides": {
  "GameManager": {"components": {"GameManager": {"levelSettings": {"MaxTries": 3, "MaxDuration": 60}}}},
  "Canvas/Tray/Entries": {"children": [
    {"name": "Rect", "prefab": "TrayItem", "components": {"RectTransform": {"anchoredPosition": [-130, 0]},
      "DraggableUIItem": {"_draggableType": "Rect"}}},
    {"name": "Spring", "prefab": "TrayItem", "components": {"RectTransform": {"anchoredPosition": [130, 0]},
      "DraggableUIItem": {"_draggableType": "Spring"}}}]}}}]})";

// A copy of the layout at one moment. It holds values and no pointers, so it can be compared after
// the layout has changed or with the layout of another game.
struct Hud {
  Rect pause, hint, shop, skip, firstEntry, secondEntry;
  // Anchored positions, which should change sign exactly when mirrored, unlike the screen
  // rectangles above, which are measured from the screen's edge.
  float pauseX = 0, firstEntryX = 0;
};

Hud HudOf(LevelHarness& level) {
  Scene& scene = *level.app->GetEngine().ActiveScene();
  // Each path must exist in the scene, as the result is used without a check.
  auto rect = [&](const std::string& path) { return scene.Find(path)->GetComponent<RectTransform>(); };
  const std::string hud = "Shell/Canvas/SafeArea/", tray = "Shell/Canvas/Tray/Entries/";
  // The values fill Hud by position, so their order must follow its fields: the four buttons, the
  // two tray entries, then the two anchored x values.
  return {rect(hud + "PauseButton")->ScreenRect(),
          rect(hud + "HintButton")->ScreenRect(),
          rect(hud + "ShopButton")->ScreenRect(),
          rect(hud + "SkipButton")->ScreenRect(),
          rect(tray + "Rect")->ScreenRect(),
          rect(tray + "Spring")->ScreenRect(),
          rect(hud + "PauseButton")->anchoredPosition.x,
          rect(tray + "Rect")->anchoredPosition.x};
}

// Half a pixel of tolerance absorbs rounding in the layout.
void ExpectSameRect(const Rect& a, const Rect& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 0.5f) << what;
  EXPECT_NEAR(a.y, b.y, 0.5f) << what;
  EXPECT_NEAR(a.width, b.width, 0.5f) << what;
}

TEST(LeftHandedLayout, MirrorsTheCornerColumnsAndTheTrayAtTheStartAndWhenTheSettingChanges) {
  LevelHarness level;
  level.app->Loader().AddFile("scenes/7.json", kTwoEntries);
  ASSERT_TRUE(level.app->LoadScene("7"));
  level.Frames(2);
  const Hud right = HudOf(level);
  EXPECT_FALSE(level.app->GetEngine()
                   .ActiveScene()
                   ->Find("Shell/Canvas")
                   ->GetComponent<HandednessLayout>()
                   ->Mirrored());

  // A second game with the setting stored before the level loads, which covers mirroring at the
  // start. Switching it off further down covers the change while the level runs.
  LevelHarness left;
  left.app->Devices().Prefs().SetInt("LeftHanded", 1);
  left.app->Loader().AddFile("scenes/7.json", kTwoEntries);
  ASSERT_TRUE(left.app->LoadScene("7"));
  left.Frames(2);
  const Hud mirrored = HudOf(left);
  EXPECT_FLOAT_EQ(mirrored.pauseX, -right.pauseX);
  // The first entry has an anchored x of -130, so mirrored it must be at 130, which is where the
  // second one lies when not mirrored.
  EXPECT_FLOAT_EQ(mirrored.firstEntryX, -right.firstEntryX);
  // Pause and hint take the places of shop and skip, and the other way round.
  ExpectSameRect(mirrored.pause, right.shop, "pause where the shop was");
  ExpectSameRect(mirrored.shop, right.pause, "shop where the pause was");
  // Skip takes over the column of pause but keeps its own height, so x and y are compared with
  // different buttons.
  EXPECT_NEAR(mirrored.skip.x, right.pause.x, 0.5f) << "skip in the left column";
  EXPECT_NEAR(mirrored.skip.y, right.skip.y, 0.5f);
  EXPECT_NEAR(mirrored.hint.x, right.shop.x, 0.5f) << "hint in the right column";
  EXPECT_NEAR(mirrored.hint.y, right.hint.y, 0.5f);
  ExpectSameRect(mirrored.firstEntry, right.secondEntry, "the tray's entries change places");
  ExpectSameRect(mirrored.secondEntry, right.firstEntry, "the tray's entries change places");

  left.app->Devices().Prefs().SetInt("LeftHanded", 0);
  // A single frame has to be enough for the layout to follow the setting.
  left.Frames(1);
  const Hud back = HudOf(left);
  ExpectSameRect(back.pause, right.pause, "turned off in the level: back to the right-handed layout");
  ExpectSameRect(back.firstEntry, right.firstEntry, "turned off in the level");
  ExpectSameRect(back.hint, right.hint, "turned off in the level");
}

// The game drawing offscreen at half the reference size, so that texts are laid out as shown.
struct DrawnGame {
  explicit DrawnGame(bool largeText) : folder(ScratchFolder("bw-large-text")) {
    std::filesystem::remove_all(folder);
    AppOptions options;
    options.headless = true;
    options.dataDir = folder.string();
    options.width = 540;
    options.height = 960;
    options.screenshotPath = (folder / "shot.png").string();
    options.buildOrder = {"Splash", "Home", "LevelSelection"};
    app = std::make_unique<App>(options);
    // Stored before any scene is loaded, so texts see the setting from their first layout on.
    app->Devices().Prefs().SetInt("LargeText", largeText ? 1 : 0);
    // An ASSERT returns from the function it is in and cannot be used in a constructor, so a
    // failure here is noted and construction goes on.
    EXPECT_TRUE(app->OpenDevice());
  }
  // The app keeps its data in the folder, so it has to be gone before the folder is removed. Left
  // to the member destructors, it would end after this body.
  ~DrawnGame() {
    app.reset();
    std::filesystem::remove_all(folder);
  }
  Text* TextAt(const std::string& path) {
    return app->GetEngine().ActiveScene()->Find(path)->GetComponent<Text>();
  }

  std::filesystem::path folder;
  std::unique_ptr<App> app;
};

TEST(LargeText, TheSettingsTitleGrowsAndALabelWithoutRoomKeepsItsSize) {
  const struct {
    const char* path;
    // Font sizes expected with the setting off and on. The third text has the same size in both
    // columns, as it has no room to grow.
    float normal;
    float large;
  } texts[] = {
      {"Panel/Title", 90.0f, 90.0f * LargeText::kFactor},
      {"Panel/SoundRow/Label", 64.0f, 64.0f * LargeText::kFactor},
      // Two lines already fill its box.
      {"Panel/ReducedMotionRow/Label", 64.0f, 64.0f},
  };
  for (bool large : {false, true}) {
    DrawnGame game(large);
    ASSERT_TRUE(game.app->LoadScene("Home"));
    game.app->StepFrame();
    game.app->GetEngine().ActiveScene()->Find(kPanel)->SetActive(true);
    // Half a second of frames lets the panel finish opening before anything is measured.
    for (int i = 0; i < 30; ++i) game.app->StepFrame();
    // Saving a picture makes the game draw the panel, so the sizes read below are those really
    // used for drawing.
    ASSERT_TRUE(game.app->SaveScreenshot((game.folder / "shot.png").string()));
    for (const auto& t : texts) {
      Text* text = game.TextAt(kPanel + "/" + t.path);
      ASSERT_NE(text, nullptr) << t.path;
      // Sizes are whole screen pixels: half a canvas unit apart at this size.
      EXPECT_NEAR(text->DrawnFontSize(), large ? t.large : t.normal, 1.0f)
          << t.path << (large ? " large" : "");
    }
  }
}

TEST(ReducedMotion, APanelOpensAtFullSizeAtOnce) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    ScreenHarness game;
    game.Prefs().SetInt("ReducedMotion", reduced ? 1 : 0);
    game.OpenSettings();
    // Read straight after opening, while an animated panel is still small. The run with full
    // motion guards the other one: if the panel never animated, a scale of 1 would prove nothing.
    const float scale = game.Find(kPanel + "/Panel")->GetTransform().LocalScale().x;
    if (reduced)
      EXPECT_FLOAT_EQ(scale, 1.0f);
    else
      EXPECT_LT(scale, 0.9f) << "still growing one frame after it opened";
  }
}

TEST(ReducedMotion, TheShopIsOpenAtOnce) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    ScreenHarness game;
    game.Prefs().SetInt("ReducedMotion", reduced ? 1 : 0);
    game.Frames(5);
    BallSelectionManager* shop = &game.app->GameWide().Shop();
    shop->Show();
    // Two frames are far too few for the slide to finish, so with full motion the top edge must
    // still be more than 100 units short of its open position.
    game.Frames(2);
    const float top = shop->PanelOffsets().y;
    if (reduced)
      EXPECT_FLOAT_EQ(top, shop->openedOffsetMax);
    else
      EXPECT_LT(top, shop->openedOffsetMax - 100.0f) << "still sliding in";
  }
}

TEST(ReducedMotion, TheResultPanelOpensAtFullSizeCountsAndLeavesOutOnlyTheBurst) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    LevelHarness level;
    level.app->Devices().Prefs().SetInt("ReducedMotion", reduced ? 1 : 0);
    ASSERT_TRUE(level.Load("7", ""));
    level.Frames(2);
    Scene& scene = *level.app->GetEngine().ActiveScene();
    GameObject* shown = scene.Find("Shell/Canvas/LevelCompletedPanel");
    auto* result = shown->GetComponent<LevelCompletedPanel>();
    // Limits and score are set while the panel is still inactive, because activating it starts the
    // animation that uses them.
    result->SetLevelSettings(3, 90);
    result->SetScore(2, 30);  // within both limits: a full star
    shown->SetActive(true);
    // The scale is taken after one frame, when only reduced motion can have reached full size. The
    // 90 frames further down then give the star's count time to finish in both runs.
    level.Frames(1);
    const float scale = scene.Find("Shell/Canvas/LevelCompletedPanel/Panel")->GetTransform().LocalScale().x;
    if (reduced)
      EXPECT_FLOAT_EQ(scale, 1.0f);
    else
      EXPECT_LT(scale, 0.9f);
    level.Frames(90);
    EXPECT_FLOAT_EQ(result->starFill->fillAmount, 1.0f) << "the count runs either way";
    // The burst must be active with full motion and inactive with reduced motion, so both runs
    // check something here.
    EXPECT_EQ(result->starParticles->ActiveSelf(), !reduced) << "the burst";
  }
}

TEST(ReducedMotion, TheHintButtonDoesNotPulse) {
  LevelHarness level;
  level.app->Devices().Prefs().SetInt("ReducedMotion", 1);
  ASSERT_TRUE(level.Load("7", "", 30));
  level.Frames(2);
  GameObject* button = level.app->GetEngine().ActiveScene()->Find("Shell/Canvas/SafeArea/HintButton");
  auto* animator = button->GetComponent<Animator>();
  bool pulsed = false;
  float largest = 0.0f;
  // Loses six runs in a row and watches 75 frames after each, 450 frames in all, to give the
  // button repeated occasions to pulse.
  for (int run = 1; run <= 6; ++run) {
    level.game->ObstacleHit();
    for (int frame = 0; frame < 75; ++frame) {
      level.Frames(1);
      // The state is gathered over all frames, so a pulse that starts and ends between two hits is
      // still caught.
      pulsed |= animator->IsInState("Pulse");
      largest = std::max(largest, button->GetTransform().LocalScale().x);
    }
  }
  EXPECT_FALSE(pulsed);
  // The largest scale seen has to be exactly 1, which also catches growth that does not come from
  // the "Pulse" state.
  EXPECT_FLOAT_EQ(largest, 1.0f);
}

// Below the shell's platform: the barrel catches the dropped ball and turns from 300 to 25 degrees.
const std::string kLauncher = R"({"name": "Launcher", "prefab": "Elements/Launcher45", "position": [0, 3],
    "components": {"Launcher": {"rotationAngle": 25}}, "overrides": {"Barrel": {"rotation": 300}}})";

// Counts the frames the barrel needs from leaving 300 degrees to reaching 25. Gives -1 if it does
// not get there within 300 frames, a value that fails the caller's check against 30.
int TurnFrames(bool reducedMotion) {
  LevelHarness level;
  level.app->Devices().Prefs().SetInt("ReducedMotion", reducedMotion ? 1 : 0);
  EXPECT_TRUE(level.Load("7", kLauncher));
  Transform& barrel = *level.app->GetEngine().ActiveScene()->Find("Launcher")->GetComponent<Launcher>()->body;
  level.Frames(3);
  level.game->StartGame();
  int started = -1;
  for (int frame = 0; frame < 300; ++frame) {
    level.Frames(1);
    // Brings the angle into 0 to 360, as the rotation may be stored as a negative number or beyond
    // a full turn: -60 + 720 = 660, which leaves 300.
    const float angle = std::fmod(barrel.LocalRotation() + 720.0f, 360.0f);
    // Counting begins at the first visible movement and not at StartGame, so the time the ball
    // takes to fall into the barrel is left out.
    if (started < 0 && std::abs(angle - 300.0f) > 1e-3f) started = frame;
    // Both the first and the last frame count, hence the + 1: movement first seen in frame 100 and
    // finished in frame 129 gives 30.
    if (started >= 0 && std::abs(angle - 25.0f) < 1e-3f) return frame - started + 1;
  }
  return -1;
}

TEST(ReducedMotion, ALauncherStillTurnsOverItsHalfSecond) {
  const int normal = TurnFrames(false);
  EXPECT_NEAR(normal, 30, 1) << "0.5 s of 1/60 s frames";
  // Must match exactly, since the launcher's turn is part of the play: a different duration would
  // change when the ball is shot.
  EXPECT_EQ(TurnFrames(true), normal);
}

}  // namespace
}  // namespace bw::test
