/*
 * Keeps six on/off states in step with their sprites and the preference store, and passes the
 * language arrows on to the LocaleSelector. Start loads the states and draws them; after that a
 * throttled click flips the field, swaps the sprite and stores the value, in that order. The
 * fields are not read from the store again after Start, so a change made elsewhere does not show
 * here. Click subscriptions live from OnEnable to OnDisable.
 */
#include "persistence/SettingsManager.h"

#include <string>

#include "persistence/AudioManager.h"
#include "persistence/GamePrefs.h"
#include "persistence/LocaleSelector.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

namespace bw {
namespace {

// A switch without an image is allowed: its state still changes and is stored, with nothing to
// draw.
void ShowSwitch(UiImage* image, bool on, const std::shared_ptr<const Sprite>& onSprite,
                const std::shared_ptr<const Sprite>& offSprite) {
  if (image) image->sprite = on ? onSprite : offSprite;
}

}  // namespace

void SettingsManager::Start() {
  _soundEnabled = GamePrefs::IsOn(*this, GamePrefs::SoundEnabled);
  _musicEnabled = GamePrefs::IsOn(*this, GamePrefs::MusicEnabled);
  _vibrationEnabled = GamePrefs::IsOn(*this, GamePrefs::VibrationEnabled);
  _leftHanded = GamePrefs::IsOn(*this, GamePrefs::LeftHandedEnabled);
  _largeText = GamePrefs::IsOn(*this, GamePrefs::LargeTextEnabled);
  _reducedMotion = GamePrefs::IsOn(*this, GamePrefs::ReducedMotionEnabled);
  ShowSwitches();
}

void SettingsManager::OnEnable() {
  // Each subscription goes into _clicks, which OnDisable empties. If old ones survived, reopening
  // the screen would leave two per button, and one click would flip a switch twice, back to where
  // it was. Buttons not set in the scene are skipped.
  auto bind = [this](Button* button, auto action) {
    if (!button) return;
    button->OnClick().Throttle(kClickThrottleSeconds, StreamsOf(*this)).Subscribe(action).AddTo(_clicks);
  };
  bind(vibrationButton, [this] { ToggleVibration(); });
  bind(soundButton, [this] { ToggleSound(); });
  bind(musicButton, [this] { ToggleMusic(); });
  bind(leftHandedButton, [this] { ToggleLeftHanded(); });
  bind(largeTextButton, [this] { ToggleLargeText(); });
  bind(reducedMotionButton, [this] { ToggleReducedMotion(); });
  bind(nextLanguageButton, [this] {
    if (localeSelector) localeSelector->SwitchLocale(1);
  });
  bind(previousLanguageButton, [this] {
    if (localeSelector) localeSelector->SwitchLocale(-1);
  });
}

// Clears the container and does not dispose of it, because the next OnEnable adds to the same one.
void SettingsManager::OnDisable() { _clicks.Clear(); }

void SettingsManager::ToggleSound() {
  _soundEnabled = !_soundEnabled;
  ShowSwitch(soundImage, _soundEnabled, soundOnImage, soundOffImage);
  Store(GamePrefs::SoundEnabled, _soundEnabled);
}

void SettingsManager::ToggleVibration() {
  _vibrationEnabled = !_vibrationEnabled;
  ShowSwitch(vibrationImage, _vibrationEnabled, vibrationOnImage, vibrationOffImage);
  Store(GamePrefs::VibrationEnabled, _vibrationEnabled);
}

void SettingsManager::ToggleMusic() {
  _musicEnabled = !_musicEnabled;
  ShowSwitch(musicImage, _musicEnabled, musicOnImage, musicOffImage);
  Store(GamePrefs::MusicEnabled, _musicEnabled);
  // Comes after Store, so the preferences already hold the new value when the music player is
  // told.
  if (AudioManager::instance) AudioManager::instance->ToggleMusic();
}

void SettingsManager::ToggleLeftHanded() {
  Toggle(_leftHanded, leftHandedImage, leftHandedOnImage, leftHandedOffImage, GamePrefs::LeftHandedEnabled);
}

void SettingsManager::ToggleLargeText() {
  Toggle(_largeText, largeTextImage, largeTextOnImage, largeTextOffImage, GamePrefs::LargeTextEnabled);
}

void SettingsManager::ToggleReducedMotion() {
  Toggle(_reducedMotion, reducedMotionImage, reducedMotionOnImage, reducedMotionOffImage,
         GamePrefs::ReducedMotionEnabled);
}

// `state` refers to one of the switch fields, so the flip is seen by the public getters at once.
// The key has to belong to the same switch, or Start would later load the value into another one.
void SettingsManager::Toggle(bool& state, UiImage* image, const std::shared_ptr<const Sprite>& onSprite,
                             const std::shared_ptr<const Sprite>& offSprite, std::string_view key) {
  state = !state;
  ShowSwitch(image, state, onSprite, offSprite);
  Store(key, state);
}

void SettingsManager::ShowSwitches() {
  ShowSwitch(soundImage, _soundEnabled, soundOnImage, soundOffImage);
  ShowSwitch(musicImage, _musicEnabled, musicOnImage, musicOffImage);
  ShowSwitch(vibrationImage, _vibrationEnabled, vibrationOnImage, vibrationOffImage);
  ShowSwitch(leftHandedImage, _leftHanded, leftHandedOnImage, leftHandedOffImage);
  ShowSwitch(largeTextImage, _largeText, largeTextOnImage, largeTextOffImage);
  ShowSwitch(reducedMotionImage, _reducedMotion, reducedMotionOnImage, reducedMotionOffImage);
}

// Without a preference store the switch still flips on screen, but the choice is lost with this
// object.
void SettingsManager::Store(std::string_view key, bool on) {
  PlatformServices* services = ServicesOf(*this);
  if (!services || !services->Prefs) return;
  // Written as exactly 1 or 0 because GamePrefs::IsOn takes no value but 1 for on.
  services->Prefs->SetInt(key, on ? 1 : 0);
  services->Prefs->Save();
}

}  // namespace bw
