#pragma once

#include <string>
#include <vector>

#include "ball/IBallSkinChoice.h"
#include "platform/core/Vec2.h"
#include "platform/di/Optional.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Component.h"
#include "platform/tween/Sequence.h"
#include "skins/BallScriptableObject.h"

namespace bw {

class Button;
class IAnalytics;
class RectTransform;
class Scene;
class SceneManager;
class Text;

/// The skin shop, one for the app's lifetime: a panel that slides up over any screen with a grid
/// of skins, selects unlocked skins, unlocks locked ones (for stars, a rewarded video or a social
/// link) and keeps both in the save at once. The ball system follows `OnItemSelected()`.
///
/// The panel comes from `assets/prefabs/ShopPanel.json` (one cell per skin copied from
/// `ShopCell.json`) and is built in the lasting scene when the shop starts, unless its parts
/// were already set. It must not be built a second time, nor put into a scene that unloads.
class BallSelectionManager : public Component, public IBallSkinChoice {
 public:
  /// The confirmation panel as the shop sees it: a component on `confirmationPanel` that shows
  /// the locked skin and its way to unlock, and reports the unlock or the close.
  class ConfirmationView {
   public:
    virtual ~ConfirmationView() = default;
    virtual void SetPanel(const BallScriptableObject& item) = 0;
    virtual rx::Observable<BallScriptableObject> OnItemUnlocked() const { return {}; }
    virtual rx::Observable<rx::Unit> OnItemDisposed() const { return {}; }
  };

  static constexpr const char* kHomeScene = "Home";
  static constexpr const char* kPanelPrefab = "ShopPanel";
  static constexpr const char* kCellPrefab = "ShopCell";
  /// The parts the shop takes from its prefab, by path below the prefab's root.
  static constexpr const char* kPanelPath = "Panel";
  static constexpr const char* kGridPath = "Panel/Grid";
  static constexpr const char* kCloseButtonPath = "Panel/CloseButton";
  static constexpr const char* kConfirmationPath = "Confirmation";
  static constexpr const char* kStarsCountPath = "StarsCount";
  static constexpr const char* kStarsTextPath = "StarsCount/Text";
  static constexpr int kGridColumns = 4;

  /// The sliding panel: stretched across its canvas, its vertical edge offsets tweened.
  RectTransform* ballSelectionPanel = nullptr;
  Button* closeButton = nullptr;
  /// The panel offering the unlock of a locked skin; hidden after an unlock or on its close.
  GameObject* confirmationPanel = nullptr;
  /// The stars counter: shown on the home screen and while the shop is open.
  GameObject* starsCountContainer = nullptr;
  Text* starsText = nullptr;

  /// Vertical offsets of the panel's upper and lower edge, open and closed (canvas units). On a
  /// canvas taller than the layout the closed panel goes further down, wholly off the screen.
  float openedOffsetMax = -250.0f;
  float openedOffsetMin = 0.0f;
  float closedOffsetMax = -2100.0f;
  float closedOffsetMin = -1850.0f;
  /// Seconds of the slide, on unscaled time.
  float animSpeed = 0.25f;

  /// True from `Show` until `Hide`.
  bool IsVisible = false;

  /// The skins in shop order; set by whoever builds the shop, before it starts.
  std::vector<BallScriptableObject> items;

  void Inject(di::Optional<IAnalytics> analytics, di::Optional<SceneManager> scenes);

  /// Emits the skin id after every selection, also of the skin already selected.
  rx::Observable<std::string> OnItemSelected() const override { return _itemSelected.AsObservable(); }
  /// Emits the skin id after every unlock, just before its selection.
  rx::Observable<std::string> OnItemUnlocked() const { return _itemUnlocked.AsObservable(); }

  /// Slides the panel in (also while the game is paused) and shows the stars counter. A slide
  /// under way is cut and the new one starts from where the panel is.
  void Show();
  /// Slides the panel out; the counter stays only on the home screen.
  void Hide();

  /// A grid cell's tap: selects an unlocked skin and saves, or opens the confirmation panel for a
  /// locked one.
  void ItemTapped(const BallScriptableObject& item);
  /// Unlocks and selects the skin, pays for a purchasable one, saves, then sends "ItemUnlocked".
  /// Does not check the balance: the purchase button cannot be pressed without enough stars.
  void UnlockItem(const BallScriptableObject& item);

  /// The skin of that id, or null.
  const BallScriptableObject* FindItem(const std::string& id) const;

  /// The panel's vertical edge offsets now: x the lower edge, y the upper one.
  Vec2 PanelOffsets() const;

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void BuildPanel();
  /// Where the closed panel rests on this canvas: x the lower edge, y the upper one.
  Vec2 ClosedOffsets() const;
  void Slide(float offsetMax, float offsetMin);
  void RefreshStars();
  void OnSceneLoaded(Scene& scene);
  std::string ActiveSceneName() const;

  IAnalytics* _analytics = nullptr;
  SceneManager* _scenes = nullptr;
  Sequence _slide;
  rx::CompositeDisposable _subscriptions;
  rx::Subject<std::string> _itemSelected;
  rx::Subject<std::string> _itemUnlocked;
};

}  // namespace bw
