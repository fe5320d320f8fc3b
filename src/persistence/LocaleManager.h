#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/services/Localization.h"
#include "platform/time/Routine.h"

namespace bw {

/// The languages of the game and which of them is chosen. At start it waits for the texts to
/// be ready, then puts back the player's stored choice (`SelectedLocale`) and finds its
/// position. Bind it in the scene (`SceneBinding`) so a `LocaleSelector` can be given it.
///
/// A stored code that names no available locale selects none (texts then come from the
/// default locale) and leaves `selectedLocaleIndex` as it was.
class LocaleManager : public Component {
 public:
  /// The available locales, as the texts library lists them; empty until the start routine ran.
  std::vector<Locale> locales;
  /// The position of the selected locale in `locales`; 0 until set.
  int selectedLocaleIndex = 0;

  /// True once the start routine has read the locales.
  bool Ready() const { return _ready; }

 protected:
  void Start() override;

 private:
  Routine ReadLocales();

  bool _ready = false;
};

}  // namespace bw
