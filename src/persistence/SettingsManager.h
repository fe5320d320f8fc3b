#pragma once

#include <memory>
#include <string_view>

#include "platform/render/Sprite.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"

namespace bw {

class Button;
class LocaleSelector;
class UiImage;

/// The settings screen: six switches (vibration, sound, music, and for access: left-handed
/// layout, larger text, reduced motion), each a button whose image shows the on or off sprite,
/// and the two language arrows. A click is acted on 0.15 s after
/// it, and a burst of clicks each closer than that to the previous one counts once, so a
/// double tap does not flip a switch back. Each switch is stored in the preference store and
/// saved at once.
class SettingsManager : public Component {
 public:
  /// How long a click waits for a next one before it counts.
  static constexpr double kClickThrottleSeconds = 0.15;

  Button* vibrationButton = nullptr;
  UiImage* vibrationImage = nullptr;
  std::shared_ptr<const Sprite> vibrationOnImage;
  std::shared_ptr<const Sprite> vibrationOffImage;
  Button* soundButton = nullptr;
  UiImage* soundImage = nullptr;
  std::shared_ptr<const Sprite> soundOnImage;
  std::shared_ptr<const Sprite> soundOffImage;
  Button* musicButton = nullptr;
  UiImage* musicImage = nullptr;
  std::shared_ptr<const Sprite> musicOnImage;
  std::shared_ptr<const Sprite> musicOffImage;
  Button* leftHandedButton = nullptr;
  UiImage* leftHandedImage = nullptr;
  std::shared_ptr<const Sprite> leftHandedOnImage;
  std::shared_ptr<const Sprite> leftHandedOffImage;
  Button* largeTextButton = nullptr;
  UiImage* largeTextImage = nullptr;
  std::shared_ptr<const Sprite> largeTextOnImage;
  std::shared_ptr<const Sprite> largeTextOffImage;
  Button* reducedMotionButton = nullptr;
  UiImage* reducedMotionImage = nullptr;
  std::shared_ptr<const Sprite> reducedMotionOnImage;
  std::shared_ptr<const Sprite> reducedMotionOffImage;
  LocaleSelector* localeSelector = nullptr;
  Button* nextLanguageButton = nullptr;
  Button* previousLanguageButton = nullptr;

  void ToggleSound();
  /// Also starts or stops the music player, if there is one.
  void ToggleMusic();
  void ToggleVibration();
  void ToggleLeftHanded();
  void ToggleLargeText();
  void ToggleReducedMotion();
  /// Opens or closes the screen (it is a panel: its own object).
  void Show(bool show) { GetGameObject().SetActive(show); }

  bool SoundEnabled() const { return _soundEnabled; }
  bool MusicEnabled() const { return _musicEnabled; }
  bool VibrationEnabled() const { return _vibrationEnabled; }
  bool LeftHanded() const { return _leftHanded; }
  bool LargeText() const { return _largeText; }
  bool ReducedMotion() const { return _reducedMotion; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowSwitches();
  void Store(std::string_view key, bool on);
  void Toggle(bool& state, UiImage* image, const std::shared_ptr<const Sprite>& onSprite,
              const std::shared_ptr<const Sprite>& offSprite, std::string_view key);

  bool _soundEnabled = false;
  bool _musicEnabled = false;
  bool _vibrationEnabled = false;
  bool _leftHanded = false;
  bool _largeText = false;
  bool _reducedMotion = false;
  rx::CompositeDisposable _clicks;
};

}  // namespace bw
