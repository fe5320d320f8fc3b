#pragma once

#include "platform/di/Optional.h"
#include "platform/scene/Component.h"

namespace bw {

class LocaleManager;
class Text;

/// The language stepper of the settings screen: steps through the locales of the scene's
/// `LocaleManager` and stores the choice under `SelectedLocale` (the store is saved later, with
/// the next save or when the game goes to the background).
class LocaleSelector : public Component {
 public:
  /// Shows the selected language's own name (its "Language" text), if set in the scene.
  Text* label = nullptr;

  void Inject(di::Optional<LocaleManager> localeManager) { _localeManager = localeManager; }

  /// One step to the next (`direction` >= 1) or previous (< 0) locale, wrapping at both ends;
  /// 0 selects the current one again. The step is one position whatever the size of `direction`.
  void SwitchLocale(int direction);
  /// Selects the locale at `index` of the manager's list and stores its code. `index` must be a
  /// position of that list; anything else is logged and ignored.
  void SelectLocale(int index);

 protected:
  void Start() override { ShowLanguage(); }
  void Update() override;

 private:
  void ShowLanguage();

  LocaleManager* _localeManager = nullptr;
  bool _shown = false;
};

}  // namespace bw
