/*
 * Moves the position held by the LocaleManager, selects that locale in the texts and writes its
 * code to the preferences. The label is refreshed after each selection, and first shown from Start
 * or, if the manager is not ready by then, from a later Update.
 */
#include "persistence/LocaleSelector.h"

#include "persistence/GamePrefs.h"
#include "persistence/LocaleManager.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Text.h"

namespace bw {

void LocaleSelector::SwitchLocale(int direction) {
  if (!_localeManager || _localeManager->locales.empty()) return;
  const int last = static_cast<int>(_localeManager->locales.size()) - 1;
  // A reference into the manager, so the step is kept there and not in this component. With three
  // locales, a step up from 2 gives 3, which is above last (2), and wraps to 0.
  int& index = _localeManager->selectedLocaleIndex;
  if (direction >= 1) {
    index += 1;
    if (index > last) index = 0;
  } else if (direction < 0) {
    index -= 1;
    if (index < 0) index = last;
  }
  SelectLocale(index);
}

void LocaleSelector::SelectLocale(int index) {
  PlatformServices* services = ServicesOf(*this);
  Localization* texts = services ? services->Locales : nullptr;
  if (!texts || !_localeManager) return;
  const auto& locales = _localeManager->locales;
  if (index < 0 || index >= static_cast<int>(locales.size())) {
    Log::Error("LocaleSelector on " + GetGameObject().Path() + ": no locale at position " +
               std::to_string(index));
    return;
  }
  texts->SelectLocale(texts->FindLocale(locales[index].code));
  // The code is read back from the texts, so nothing is stored when no locale ended up selected.
  if (services->Prefs && texts->SelectedLocale())
    services->Prefs->SetString(GamePrefs::SelectedLocale, texts->SelectedLocale()->code);
  ShowLanguage();
}

void LocaleSelector::Update() {
  // The manager reads the locales in a routine that may finish after this starts.
  if (!_shown && _localeManager && _localeManager->Ready()) ShowLanguage();
}

void LocaleSelector::ShowLanguage() {
  PlatformServices* services = ServicesOf(*this);
  // Leaving early keeps _shown false, which makes Update try again on the next frame.
  if (!label || !services || !services->Locales || !_localeManager || !_localeManager->Ready()) return;
  label->text = services->Locales->Get("Main", "Language");
  _shown = true;
}

}  // namespace bw
