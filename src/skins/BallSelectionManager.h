#pragma once

#include <string>
#include <vector>

#include "platform/di/Optional.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"
#include "skins/BallScriptableObject.h"

namespace bw {

class IAnalytics;
class Scene;
class SceneManager;

/// The skin shop, one for the app's lifetime: selects unlocked skins, unlocks locked ones (for
/// stars, a rewarded video or a social link) and keeps both in the save at once. The ball system
/// follows `OnItemSelected()`. This is the shop's record side; its panel, slide and counter text
/// belong to the UI.
class BallSelectionManager : public Component {
 public:
  /// The confirmation panel as the shop sees it: a component on `confirmationPanel` that shows
  /// the locked skin and its way to unlock.
  class ConfirmationView {
   public:
    virtual ~ConfirmationView() = default;
    virtual void SetPanel(const BallScriptableObject& item) = 0;
  };

  static constexpr const char* kHomeScene = "Home";

  /// The panel offering the unlock of a locked skin; hidden after an unlock.
  GameObject* confirmationPanel = nullptr;
  /// The stars counter: shown on the home screen and while the shop is open.
  GameObject* starsCountContainer = nullptr;

  /// The skins in shop order; set by whoever builds the shop, before it starts.
  std::vector<BallScriptableObject> items;

  void Inject(di::Optional<IAnalytics> analytics, di::Optional<SceneManager> scenes);

  /// Emits the skin id after every selection, also of the skin already selected.
  rx::Observable<std::string> OnItemSelected() const { return _itemSelected.AsObservable(); }
  /// Emits the skin id after every unlock, just before its selection.
  rx::Observable<std::string> OnItemUnlocked() const { return _itemUnlocked.AsObservable(); }

  /// A grid cell's tap: selects an unlocked skin and saves, or opens the confirmation panel for a
  /// locked one.
  void ItemTapped(const BallScriptableObject& item);
  /// Unlocks and selects the skin, pays for a purchasable one, saves, then sends "ItemUnlocked".
  /// Does not check the balance: the purchase button cannot be pressed without enough stars.
  void UnlockItem(const BallScriptableObject& item);

  /// The skin of that id, or null.
  const BallScriptableObject* FindItem(const std::string& id) const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void OnSceneLoaded(Scene& scene);

  IAnalytics* _analytics = nullptr;
  SceneManager* _scenes = nullptr;
  rx::Subject<std::string> _itemSelected;
  rx::Subject<std::string> _itemUnlocked;
};

}  // namespace bw
