/*
 * Drives the settings, credits, music and language controls through a running game in
 * `ScreenHarness`, by pressing buttons found by path and letting frames or seconds pass. Each
 * effect is checked where it shows: in the preferences, on the file behind them, in icons and
 * labels, or in the calls a recording audio device has noted. Time has to pass between a press and
 * its check, since toggles settle only after a short delay and scene or text changes need frames.
 * Values meant to be present at start are stored before the scene loads.
 */
#include <gtest/gtest.h>

#include "../screens/ScreenHarness.h"
#include "persistence/AudioManager.h"
#include "persistence/LocaleManager.h"
#include "persistence/SettingsManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "platform/services/Localization.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "screens/SceneChanger.h"

namespace bw::test {
namespace {

const std::string kPanel = ScreenHarness::kSettingsPanel;
// Built from `kPanel`, so it has to stay below it: globals in one source file are initialised in
// the order they are defined.
const std::string kRows = kPanel + "/Panel/";

// Opens a second store on the same file, so the answer comes from disk and not from the game's
// memory. A key never written reads as -1, distinct from both off and on.
int StoredOnDisk(ScreenHarness& game, const char* key) {
  PreferenceStore reread(game.Prefs().FilePath());
  return reread.GetInt(key, -1);
}

TEST(SettingsScreen, AToggleActsOnceABurstEndsAndIsSavedAtOnce) {
  struct Case {
    const char* button;
    const char* key;
    // Seconds between the two taps.
    double gap;
    // How many times the setting changes in all, once both taps have settled.
    int flips;
  };
  // A burst ends 0.15 s after its last tap. Taps 0.1 s apart are one burst and flip once, from 1
  // to 0. Taps 0.2 s apart are two bursts, so the setting goes from 1 to 0 and back to 1.
  const Case cases[] = {
      {"SoundRow/SoundButton", "SoundEnabled", 0.1, 1},
      {"SoundRow/SoundButton", "SoundEnabled", 0.2, 2},
      {"VibrationRow/VibrationButton", "VibrationEnabled", 0.1, 1},
      {"MusicRow/MusicButton", "MusicEnabled", 0.1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " taps " + std::to_string(c.gap) + " s apart");
    ScreenHarness game;
    game.OpenSettings();
    ASSERT_EQ(game.Prefs().GetInt(c.key), 1) << "on at the first start";
    game.Press(kRows + c.button);
    game.Seconds(c.gap);
    game.Press(kRows + c.button);
    game.Seconds(0.1);
    // Only 0.1 s have passed since the second tap. The two-burst case is left out because its
    // first burst has already set the value to 0 by now.
    if (c.flips == 1) EXPECT_EQ(game.Prefs().GetInt(c.key), 1) << "the burst waits 0.15 s after its last tap";
    // Brings the wait after the last tap to 0.2 s, past the 0.15 s limit.
    game.Seconds(0.1);
    const int expected = c.flips % 2 == 1 ? 0 : 1;
    EXPECT_EQ(game.Prefs().GetInt(c.key), expected);
    // The game is still running, so the change must have been saved without waiting for it to
    // close.
    EXPECT_EQ(StoredOnDisk(game, c.key), expected);
    auto* icon = game.Get<UiImage>(kRows + c.button + "/Icon");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->sprite, nullptr);
    EXPECT_NE(icon->sprite->Name().find(expected == 1 ? "On" : "Off"), std::string::npos)
        << icon->sprite->Name();
  }
}

TEST(SettingsScreen, AValueOtherThanOneShowsOff) {
  ScreenHarness game;
  // Stored before the panel opens, so the value is there when the screen first shows it.
  game.Prefs().SetInt("SoundEnabled", 2);
  game.OpenSettings();
  auto* settings = game.Get<SettingsManager>(kPanel);
  EXPECT_FALSE(settings->SoundEnabled());
  EXPECT_NE(game.Get<UiImage>(kRows + "SoundRow/SoundButton/Icon")->sprite->Name().find("Off"),
            std::string::npos);
}

TEST(SettingsScreen, CreditsOpenAboveTheSettingsNameTheLicencesInTheLanguageAndCloseBackToThem) {
  ScreenHarness game;
  game.OpenSettings();
  const std::string credits = "Canvas/CreditsPanel";
  ASSERT_NE(game.Find(credits), nullptr);
  EXPECT_FALSE(game.Find(credits)->ActiveSelf());
  game.Press(kRows + "CreditsButton");
  game.Frames(1);
  ASSERT_TRUE(game.Find(credits)->ActiveSelf());
  EXPECT_TRUE(game.Find(kPanel)->ActiveSelf()) << "the settings stay open beneath";

  // Rows with the same text in both columns check that names stay as they are when the language
  // changes; the licence rows check that the rest is translated.
  struct Line {
    const char* object;
    const char* english;
    const char* german;
  } lines[] = {
      {"Title", "Credits", "Credits"},
      {"GameLicence", "Game code, pictures and sounds: MIT licence",
       "Spielcode, Bilder und Klänge: MIT-Lizenz"},
      {"Font", "DejaVu Sans, DejaVu Sans Bold", "DejaVu Sans, DejaVu Sans Bold"},
      {"FontLicence", "Bitstream Vera font licence", "Bitstream-Vera-Schriftlizenz"},
      {"Sdl", "SDL 2, SDL_image, SDL_mixer, SDL_ttf", "SDL 2, SDL_image, SDL_mixer, SDL_ttf"},
      {"SdlLicence", "zlib licence", "zlib-Lizenz"},
      {"Box2DLicence", "MIT licence", "MIT-Lizenz"},
  };
  for (const Line& line : lines) {
    auto* text = game.Get<Text>(credits + "/Panel/" + line.object);
    ASSERT_NE(text, nullptr) << line.object;
    EXPECT_EQ(text->text, line.english);
  }
  // Changes the language through the service while the panel is open, so the labels have to update
  // in place rather than on the next opening.
  ASSERT_TRUE(game.app->Devices().Services().Locales->SelectLocale("de"));
  game.Frames(1);
  // The pointers need no check here, since the first loop has already asserted that every label
  // exists.
  for (const Line& line : lines)
    EXPECT_EQ(game.Get<Text>(credits + "/Panel/" + line.object)->text, line.german);

  game.Press(credits + "/Panel/Close");
  game.Frames(1);
  EXPECT_FALSE(game.Find(credits)->ActiveSelf());
  EXPECT_TRUE(game.Find(kPanel)->ActiveSelf());
}

TEST(MusicPlayer, PlaysAtTheFirstStartAndOneOfItLastsAcrossScenes) {
  ScreenHarness game;
  ASSERT_TRUE(game.app->LoadScene("Home"));
  game.Frames(2);
  // The fallback of -1 makes a key that was never written fail, so the first start must really
  // have stored the 1.
  EXPECT_EQ(game.Prefs().GetInt("MusicEnabled", -1), 1);
  AudioManager* player = AudioManager::instance;
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(game.Audio().IsMusicPlaying());
  // Asserting the count first makes it valid to index the first call below.
  ASSERT_EQ(game.Audio().CallsOf(RecordingAudioDevice::ECall::PlayMusic).size(), 1u);
  EXPECT_NE(game.Audio().CallsOf(RecordingAudioDevice::ECall::PlayMusic)[0].clip.find("Music"),
            std::string::npos);

  game.Get<SceneChanger>("SceneChanger")->LoadScene("LevelSelection");
  game.Frames(3);
  ASSERT_EQ(game.Active(), "LevelSelection");
  EXPECT_EQ(AudioManager::instance, player) << "the later scene's player gave way";
  // The scene no longer holds a player under this name, while `instance` still points to the
  // surviving one.
  EXPECT_EQ(game.Find("AudioManager"), nullptr);
  EXPECT_TRUE(game.Audio().IsMusicPlaying());
  // The device's record covers the whole run, so a restart in the second scene would make this 2.
  EXPECT_EQ(game.Audio().CallsOf(RecordingAudioDevice::ECall::PlayMusic).size(), 1u)
      << "the track was not restarted";
  EXPECT_TRUE(game.Audio().CallsOf(RecordingAudioDevice::ECall::StopMusic).empty());
}

TEST(MusicPlayer, TurnedOffInTheSettingsItStaysOffInLaterScenesAndStarts) {
  ScreenHarness game;
  game.OpenSettings();
  game.Press(kRows + "MusicRow/MusicButton");
  // Longer than the 0.15 s a toggle waits, so the change has taken effect.
  game.Seconds(0.2);
  EXPECT_FALSE(game.Audio().IsMusicPlaying());
  EXPECT_FALSE(AudioManager::instance->MusicEnabled());
  game.Get<SceneChanger>("SceneChanger")->LoadScene("LevelSelection");
  game.Frames(3);
  EXPECT_FALSE(game.Audio().IsMusicPlaying());

  ScreenHarness next;
  // Has to come before `Home` loads, so that the switch is already off when the player starts up.
  next.Prefs().SetInt("MusicEnabled", 0);
  ASSERT_TRUE(next.app->LoadScene("Home"));
  next.Frames(2);
  EXPECT_FALSE(next.Audio().IsMusicPlaying());
  EXPECT_FALSE(AudioManager::instance->MusicEnabled());
}

TEST(LocaleSelector, ArrowsStepThroughTheLocalesWrappingAtBothEnds) {
  ScreenHarness game;
  game.OpenSettings();
  Localization& texts = *game.app->Devices().Services().Locales;
  auto* manager = game.Get<LocaleManager>("LocaleManager");
  // Checked before the list and index are used, as the manager may not have its locales yet.
  ASSERT_TRUE(manager->Ready());
  ASSERT_EQ(manager->locales.size(), 10u);  // in the order of their codes
  ASSERT_EQ(texts.SelectedLocale()->code, "en");
  // Sorted by code the list begins de, en, es, so English has index 1 and German index 0.
  EXPECT_EQ(manager->selectedLocaleIndex, 1);
  auto* label = game.Get<Text>(kRows + "LanguageRow/Language");

  // Next goes through all ten and back to English; previous wraps the other way.
  const struct {
    const char* arrow;
    const char* code;
    const char* name;
  } steps[] = {{"Next", "es", "Español"},    {"Next", "fr", "Français"},    {"Next", "it", "Italiano"},
               {"Next", "nl", "Nederlands"}, {"Next", "pl", "Polski"},      {"Next", "pt", "Português"},
               {"Next", "ru", "Русский"},    {"Next", "tr", "Türkçe"},      {"Next", "de", "Deutsch"},
               {"Next", "en", "English"},    {"Previous", "de", "Deutsch"}, {"Previous", "tr", "Türkçe"}};
  // Each press starts from where the last one ended. Going forward the index runs from 1 up to 9
  // (tr), wraps to 0 (de) and returns to 1; going back it passes 0 and wraps to 9. After each step
  // the service, the stored preference and the label must agree.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.code);
    game.Press(kRows + "LanguageRow/" + step.arrow);
    game.Seconds(0.2);
    EXPECT_EQ(texts.SelectedLocale()->code, step.code);
    EXPECT_EQ(game.Prefs().GetString("SelectedLocale"), step.code);
    EXPECT_EQ(label->text, step.name);
  }
}

TEST(LocaleManager, PutsBackTheStoredChoiceAndIgnoresAnUnknownOne) {
  {
    // The braces end this game before the next one is created.
    ScreenHarness game;
    game.Prefs().SetString("SelectedLocale", "de");
    ASSERT_TRUE(game.app->LoadScene("Home"));
    game.Frames(2);
    EXPECT_EQ(game.app->Devices().Services().Locales->SelectedLocale()->code, "de");
    EXPECT_EQ(game.Get<LocaleManager>("LocaleManager")->selectedLocaleIndex, 0);
  }
  {
    ScreenHarness game;
    game.Prefs().SetString("SelectedLocale", "xx");
    ASSERT_TRUE(game.app->LoadScene("Home"));
    game.Frames(2);
    // An unknown code leaves nothing selected, so code that asks for the selected locale must be
    // ready for null.
    EXPECT_EQ(game.app->Devices().Services().Locales->SelectedLocale(), nullptr);
    // The index is 0 here as well as for German above, so it cannot tell whether a locale is
    // selected; only `SelectedLocale` can.
    EXPECT_EQ(game.Get<LocaleManager>("LocaleManager")->selectedLocaleIndex, 0);
  }
}

}  // namespace
}  // namespace bw::test
