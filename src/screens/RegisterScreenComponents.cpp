/*
 * Registers the components of the screens, settings, music and language choice under the names
 * that scenes use for them. Each Register call starts a chain that adds the fields a scene can
 * fill and the methods its events can call. The strings are separate from the C++ identifiers, so
 * renaming a class or member does not rename its entry, and a changed string no longer matches
 * scenes that use the old one.
 */
#include "screens/RegisterScreenComponents.h"

#include "level-play/GameManager.h"
#include "persistence/AudioManager.h"
#include "persistence/LocaleManager.h"
#include "persistence/LocaleSelector.h"
#include "persistence/SettingsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/di/ComponentCatalog.h"
#include "platform/di/InjectorTable.h"
#include "platform/render/SpriteField.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "screens/ClickSound.h"
#include "screens/CoveredByPanels.h"
#include "screens/CreditsPanel.h"
#include "screens/HandednessLayout.h"
#include "screens/LargeText.h"
#include "screens/LevelRangeButton.h"
#include "screens/LevelSelectionButton.h"
#include "screens/LevelSelectionManager.h"
#include "screens/LevelStakes.h"
#include "screens/LinkOpener.h"
#include "screens/LocalizedText.h"
#include "screens/ReducedMotionPanels.h"
#include "screens/SafeAreaFitter.h"
#include "screens/SafeAreaPlacer.h"
#include "screens/SplashScreenManager.h"

namespace bw {

// Injection names each parameter type at run time, so every one of them is included above.
void RegisterScreenComponents(ComponentRegistry& registry, di::InjectorTable& injectors) {
  // Built over both tables, so one Register call covers a component's scene entry and its
  // injection. It is a local, so whatever must last beyond this call belongs in the registry and
  // the injector table.
  di::ComponentCatalog components(registry, injectors);
  components.Register<LocalizedText>("LocalizedText");
  components.Register<ClickSound>("ClickSound");
  components.Register<CoveredByPanels>("CoveredByPanels");
  // No fields are chained here because LevelStakes lists its own in its static Describe, as
  // LocalizedText does. Its Inject takes a GameManager, which is why that header is included.
  components.Register<LevelStakes>("LevelStakes");
  components.Register<CreditsPanel>("CreditsPanel").Method("Show", &CreditsPanel::Show);
  components.Register<HandednessLayout>("HandednessLayout");
  components.Register<LargeText>("LargeText");
  components.Register<ReducedMotionPanels>("ReducedMotionPanels");
  components.Register<SplashScreenManager>("SplashScreenManager")
      .Field("splashImage", &SplashScreenManager::splashImage)
      .Method("RequestTracking", &SplashScreenManager::RequestTracking);
  // Start already adds OpenLink as a listener to the button on the same object, so a scene that
  // also binds that button's click to this method would open the link twice.
  components.Register<LinkOpener>("LinkOpener")
      .Field("link", &LinkOpener::link)
      .Method("OpenLink", &LinkOpener::OpenLink);
  components.Register<SafeAreaFitter>("SafeAreaFitter");
  // Both values default to 0, so a scene that leaves them out moves the object to (0, 0) on a
  // display with a top inset.
  components.Register<SafeAreaPlacer>("SafeAreaPlacer")
      .Field("posX", &SafeAreaPlacer::posX)
      .Field("posY", &SafeAreaPlacer::posY);
  // Awake calls OnAfterDeserialize on levelRangeButtons, so that field has to be filled before
  // Awake runs. The range name a button passes to SelectLevelsRange must equal a key there:
  // "21-40" finds its grid, while a name without an entry makes the press do nothing.
  components.Register<LevelSelectionManager>("LevelSelectionManager")
      .Field("content", &LevelSelectionManager::content)
      .Field("levelRangeButtons", &LevelSelectionManager::levelRangeButtons)
      .Method("SelectLevelsRange", &LevelSelectionManager::SelectLevelsRange)
      .Method("GoBack", &LevelSelectionManager::GoBack);
  components.Register<LevelRangeButton>("LevelRangeButton")
      .Field("targetLevelRange", &LevelRangeButton::targetLevelRange)
      .Field("lockImage", &LevelRangeButton::lockImage)
      .Field("button", &LevelRangeButton::button);
  // The value of targetLevel serves as label, save key and scene name at once. With "7" the label
  // reads "7.", the save's lists are searched for "7" and a press loads the scene "7".
  components.Register<LevelSelectionButton>("LevelSelectionButton")
      .Field("targetLevel", &LevelSelectionButton::targetLevel)
      .Field("levelText", &LevelSelectionButton::levelText)
      .Field("lockImage", &LevelSelectionButton::lockImage)
      .Field("button", &LevelSelectionButton::button)
      .Field("star", &LevelSelectionButton::star)
      .Field("image", &LevelSelectionButton::image)
      .Field("completedSprite", &LevelSelectionButton::completedSprite)
      .Method("CheckIfNewlyAddedLevel", &LevelSelectionButton::CheckIfNewlyAddedLevel);

  // Six switches share one pattern: a button, an image, an on image and an off image, plus a
  // Toggle method. A further switch needs its four fields and its method added here too, or scenes
  // cannot reach them. The locale selector and the two language buttons stand outside the pattern.
  components.Register<SettingsManager>("SettingsManager")
      .Field("vibrationButton", &SettingsManager::vibrationButton)
      .Field("vibrationImage", &SettingsManager::vibrationImage)
      .Field("vibrationOnImage", &SettingsManager::vibrationOnImage)
      .Field("vibrationOffImage", &SettingsManager::vibrationOffImage)
      .Field("soundButton", &SettingsManager::soundButton)
      .Field("soundImage", &SettingsManager::soundImage)
      .Field("soundOnImage", &SettingsManager::soundOnImage)
      .Field("soundOffImage", &SettingsManager::soundOffImage)
      .Field("musicButton", &SettingsManager::musicButton)
      .Field("musicImage", &SettingsManager::musicImage)
      .Field("musicOnImage", &SettingsManager::musicOnImage)
      .Field("musicOffImage", &SettingsManager::musicOffImage)
      .Field("leftHandedButton", &SettingsManager::leftHandedButton)
      .Field("leftHandedImage", &SettingsManager::leftHandedImage)
      .Field("leftHandedOnImage", &SettingsManager::leftHandedOnImage)
      .Field("leftHandedOffImage", &SettingsManager::leftHandedOffImage)
      .Field("largeTextButton", &SettingsManager::largeTextButton)
      .Field("largeTextImage", &SettingsManager::largeTextImage)
      .Field("largeTextOnImage", &SettingsManager::largeTextOnImage)
      .Field("largeTextOffImage", &SettingsManager::largeTextOffImage)
      .Field("reducedMotionButton", &SettingsManager::reducedMotionButton)
      .Field("reducedMotionImage", &SettingsManager::reducedMotionImage)
      .Field("reducedMotionOnImage", &SettingsManager::reducedMotionOnImage)
      .Field("reducedMotionOffImage", &SettingsManager::reducedMotionOffImage)
      .Field("localeSelector", &SettingsManager::localeSelector)
      .Field("nextLanguageButton", &SettingsManager::nextLanguageButton)
      .Field("previousLanguageButton", &SettingsManager::previousLanguageButton)
      .Method("ToggleSound", &SettingsManager::ToggleSound)
      .Method("ToggleMusic", &SettingsManager::ToggleMusic)
      .Method("ToggleVibration", &SettingsManager::ToggleVibration)
      .Method("ToggleLeftHanded", &SettingsManager::ToggleLeftHanded)
      .Method("ToggleLargeText", &SettingsManager::ToggleLargeText)
      .Method("ToggleReducedMotion", &SettingsManager::ToggleReducedMotion)
      .Method("Show", &SettingsManager::Show);
  // SettingsManager registers a ToggleMusic as well; the two are entries of different components,
  // so a binding has to name the right one.
  components.Register<AudioManager>("AudioManager")
      .Field("audioSource", &AudioManager::audioSource)
      .Method("ToggleMusic", &AudioManager::ToggleMusic);
  components.Register<LocaleManager>("LocaleManager")
      .Field("selectedLocaleIndex", &LocaleManager::selectedLocaleIndex);
  components.Register<LocaleSelector>("LocaleSelector")
      .Field("label", &LocaleSelector::label)
      .Method("SwitchLocale", &LocaleSelector::SwitchLocale)
      .Method("SelectLocale", &LocaleSelector::SelectLocale);
}

}  // namespace bw
