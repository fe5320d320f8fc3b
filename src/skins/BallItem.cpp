/*
 * Draws one skin cell and keeps it in step with the shop. `SetItem` reads the saved data at start
 * for the first state of the mark and badge; after that, signals from `BallSelectionManager`
 * change them, and taps go back to that manager. `Inject` must have run before `OnEnable`, which
 * uses the manager unchecked.
 */
#include "skins/BallItem.h"

#include <algorithm>

#include "persistence/DataCtrl.h"
#include "platform/input/TapGesture.h"
#include "platform/render/SpriteCache.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "skins/BallSelectionManager.h"

namespace bw {

void BallItem::Inject(BallSelectionManager& ballSelectionManager) {
  _ballSelectionManager = &ballSelectionManager;
}

void BallItem::OnEnable() {
  // Copied into both callbacks, so the skin must be set before the cell is enabled; a later change
  // reaches them only at the next enable.
  const std::string id = ballScriptableObject.Id;
  // Each selection reaches all enabled cells: the one whose id matches shows its mark, the others
  // hide theirs.
  _selectionDisp = _ballSelectionManager->OnItemSelected().Subscribe(
      [this, id](const std::string& selected) { SelectItem(selected == id); });
  _unlockDisp = _ballSelectionManager->OnItemUnlocked().Subscribe([this, id](const std::string& unlocked) {
    if (unlocked != id) return;
    for (GameObject* badge : {rewardItem, socialItem, priceItem})
      if (badge) badge->SetActive(false);
  });
  if (tapGesture) _tap = tapGesture->Tapped.Subscribe([this](const TapEvent&) { HandleTap(); });
}

void BallItem::OnDisable() {
  _selectionDisp.Dispose();
  _unlockDisp.Dispose();
  if (tapGesture) tapGesture->Tapped.Unsubscribe(_tap);
  _tap = 0;
}

void BallItem::Start() { SetItem(); }

void BallItem::SetItem() {
  const BallScriptableObject& skin = ballScriptableObject;
  if (image) {
    PlatformServices* services = ServicesOf(*this);
    if (services && services->Sprites) image->sprite = services->Sprites->Load(skin.Sprite);
  }
  const Data* data = DataCtrl::instance ? &DataCtrl::instance->data : nullptr;
  // Without saved data the cell shows just its picture, with no mark or badge.
  if (!data) return;
  if (selection && data->SelectedBall == skin.Id) selection->SetActive(true);
  const auto& unlocked = data->UnlockedBalls;
  if (std::find(unlocked.begin(), unlocked.end(), skin.Id) != unlocked.end()) return;
  // The order matters for a skin with both flags: rewarded wins over social. The price is filled
  // in only when neither flag is set.
  if (skin.IsRewarded) {
    if (rewardItem) rewardItem->SetActive(true);
  } else if (skin.IsSocial) {
    if (socialItem) socialItem->SetActive(true);
  } else {
    if (price) price->text = std::to_string(skin.Price);
    if (priceItem) priceItem->SetActive(true);
  }
}

void BallItem::SelectItem(bool select) {
  if (selection) selection->SetActive(select);
}

void BallItem::HandleTap() { _ballSelectionManager->ItemTapped(ballScriptableObject); }

}  // namespace bw
