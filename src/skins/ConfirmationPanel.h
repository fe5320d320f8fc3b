#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/di/Optional.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Component.h"
#include "skins/BallSelectionManager.h"

namespace bw {

class Button;
class IUrlOpener;
class RewardedBall;
class Text;
class UiImage;

/// The panel that offers the unlock of one locked skin: the purchase button (pressable only with
/// enough stars), the rewarded-video button, or the social-link button, chosen by the skin's
/// unlock kind. It reports the unlock and its close; the shop decides what follows.
class ConfirmationPanel : public Component, public BallSelectionManager::ConfirmationView {
 public:
  UiImage* itemImage = nullptr;
  Button* disposeButton = nullptr;
  Button* purchaseButton = nullptr;
  Text* price = nullptr;
  RewardedBall* rewardButton = nullptr;
  Text* rewardText = nullptr;
  Button* socialButton = nullptr;
  UiImage* socialImage = nullptr;
  /// Heard when a skin is unlocked here (when sound is on).
  std::shared_ptr<const AudioClip> unlockSound;

  void Inject(di::Optional<IUrlOpener> urls);

  /// Shows `item` and the one way to unlock it.
  void SetPanel(const BallScriptableObject& item) override;
  /// Opens the skin's link and unlocks it at once: the visit is all it takes.
  void OpenSocial();
  /// Reports the shown skin as unlocked.
  void UnlockItem();

  rx::Observable<BallScriptableObject> OnItemUnlocked() const override {
    return _itemUnlocked.AsObservable();
  }
  rx::Observable<rx::Unit> OnItemDisposed() const override { return _itemDisposed.AsObservable(); }

  const BallScriptableObject& SelectedItem() const { return _selectedItem; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  IUrlOpener* _urls = nullptr;
  BallScriptableObject _selectedItem;
  rx::CompositeDisposable _subscriptions;
  rx::Subject<BallScriptableObject> _itemUnlocked;
  rx::Subject<rx::Unit> _itemDisposed;
};

}  // namespace bw
