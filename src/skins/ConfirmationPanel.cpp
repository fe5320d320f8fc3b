/*
 * Presents one locked skin and turns button presses into an unlock or a close signal. SetPanel
 * keeps a copy of the skin, and UnlockItem later reports that copy, so SetPanel has to run before
 * a button is used. Stars and the unlock list are not changed here; that is left to whoever
 * subscribes to the signals.
 */
#include "skins/ConfirmationPanel.h"

#include "ads/RewardedBall.h"
#include "persistence/DataCtrl.h"
#include "persistence/GamePrefs.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteCache.h"
#include "platform/services/IUrlOpener.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace bw {
namespace {

// Switches the part's whole object on or off; a part that was not set is skipped.
void Show(Component* part, bool shown) {
  if (part) part->GetGameObject().SetActive(shown);
}

}  // namespace

void ConfirmationPanel::Inject(di::Optional<IUrlOpener> urls) { _urls = urls; }

void ConfirmationPanel::Start() {
  if (purchaseButton) purchaseButton->OnClick().Subscribe([this] { UnlockItem(); }).AddTo(_subscriptions);
  if (socialButton) socialButton->OnClick().Subscribe([this] { OpenSocial(); }).AddTo(_subscriptions);
  if (disposeButton)
    disposeButton->OnClick().Subscribe([this] { _itemDisposed.OnNext(rx::Unit{}); }).AddTo(_subscriptions);
  if (rewardButton) rewardButton->OnRewardGranted().Subscribe([this] { UnlockItem(); }).AddTo(_subscriptions);
}

void ConfirmationPanel::OnDestroy() { _subscriptions.Dispose(); }

void ConfirmationPanel::SetPanel(const BallScriptableObject& item) {
  _selectedItem = item;
  PlatformServices* services = ServicesOf(*this);
  SpriteCache* sprites = services ? services->Sprites : nullptr;
  if (itemImage && sprites) itemImage->sprite = sprites->Load(item.Sprite);
  if (price) price->text = std::to_string(item.Price);
  // The video flag is tested first, so a skin with both flags set offers the video. Each branch
  // sets all three buttons, because the panel is reused and still carries the previous skin's
  // choice.
  if (item.IsRewarded) {
    if (rewardText) rewardText->text = "0/" + std::to_string(item.RewardsNeeded);
    Show(rewardButton, true);
    Show(socialButton, false);
    Show(purchaseButton, false);
  } else if (item.IsSocial) {
    if (socialImage && sprites && !item.SocialSprite.empty())
      socialImage->sprite = sprites->Load(item.SocialSprite);
    Show(rewardButton, false);
    Show(socialButton, true);
    Show(purchaseButton, false);
  } else {
    Show(rewardButton, false);
    Show(socialButton, false);
    Show(purchaseButton, true);
    // Without save data the balance counts as 0. The comparison includes equality: 50 stars can
    // buy a skin priced 50, but 49 cannot.
    const int stars = DataCtrl::instance ? DataCtrl::instance->data.AvailableStars : 0;
    if (purchaseButton) purchaseButton->interactable = stars >= item.Price;
  }
}

void ConfirmationPanel::OpenSocial() {
  if (_urls) {
    _urls->Open(_selectedItem.SocialUrl);
  } else {
    Log::Error("no way to open links here; " + _selectedItem.SocialUrl + " stays closed");
  }
  UnlockItem();
}

// Shared end of the purchase, video and social routes.
void ConfirmationPanel::UnlockItem() {
  GamePrefs::Sound(*this, unlockSound);
  _itemUnlocked.OnNext(_selectedItem);
}

}  // namespace bw
