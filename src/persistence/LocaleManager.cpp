/*
 * Runs one routine at start that waits for the texts, takes over their locale list, reselects the
 * stored locale and raises the ready flag last, so LocaleSelector, which checks that flag before
 * showing its label, finds both list and index filled.
 */
#include "persistence/LocaleManager.h"

#include "persistence/GamePrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/PlatformServices.h"

namespace bw {

void LocaleManager::Start() { StartRoutine(ReadLocales()); }

Routine LocaleManager::ReadLocales() {
  PlatformServices* services = ServicesOf(*this);
  Localization* texts = services ? services->Locales : nullptr;
  if (!texts) co_return;
  co_await WaitFor(texts->Initialization());
  locales = texts->AvailableLocales();
  PreferenceStore* prefs = services->Prefs;
  if (prefs && prefs->HasKey(GamePrefs::SelectedLocale)) {
    std::string code = prefs->GetString(GamePrefs::SelectedLocale);
    if (!code.empty()) texts->SelectLocale(texts->FindLocale(code));
  }
  // Looks for whatever locale is selected now, whether or not a stored code was applied above;
  // with none selected the index stays untouched.
  for (std::size_t i = 0; i < locales.size(); ++i) {
    if (texts->SelectedLocale() && *texts->SelectedLocale() == locales[i])
      selectedLocaleIndex = static_cast<int>(i);
  }
  _ready = true;
}

}  // namespace bw
