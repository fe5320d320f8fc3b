/*
 * Makes the shop's prefab components known by name, together with the fields a scene file may
 * fill. The strings are the keys those files use, so renaming one here means changing the files as
 * well.
 */
#include "skins/RegisterSkinComponents.h"

#include "ads/RewardedBall.h"
#include "platform/audio/AudioClipField.h"
#include "platform/di/ComponentCatalog.h"
#include "platform/di/InjectorTable.h"
#include "platform/input/TapGesture.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/services/IUrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "skins/BallItem.h"
#include "skins/BallSelectionManager.h"
#include "skins/BallSelectionOpener.h"
#include "skins/ConfirmationPanel.h"

namespace bw {

// Injection names each parameter type at run time, so every one of them is included above.
void RegisterSkinComponents(ComponentRegistry& registry, di::InjectorTable& injectors) {
  di::ComponentCatalog components(registry, injectors);
  // The skin itself, ballScriptableObject, is not listed as a field: BuildPanel assigns it in code
  // for each cell it creates.
  components.Register<BallItem>("BallItem")
      .Field("image", &BallItem::image)
      .Field("selection", &BallItem::selection)
      .Field("priceItem", &BallItem::priceItem)
      .Field("rewardItem", &BallItem::rewardItem)
      .Field("socialItem", &BallItem::socialItem)
      .Field("price", &BallItem::price)
      .Field("tapGesture", &BallItem::tapGesture);
  // SetPanel and Start check these pointers before use, so a panel may leave out a button, text or
  // image it does not need.
  components.Register<ConfirmationPanel>("ConfirmationPanel")
      .Field("itemImage", &ConfirmationPanel::itemImage)
      .Field("disposeButton", &ConfirmationPanel::disposeButton)
      .Field("purchaseButton", &ConfirmationPanel::purchaseButton)
      .Field("price", &ConfirmationPanel::price)
      .Field("rewardButton", &ConfirmationPanel::rewardButton)
      .Field("rewardText", &ConfirmationPanel::rewardText)
      .Field("socialButton", &ConfirmationPanel::socialButton)
      .Field("socialImage", &ConfirmationPanel::socialImage)
      .Field("unlockSound", &ConfirmationPanel::unlockSound);
  // Has no fields to fill: the shop arrives through Inject, and the button is looked up on the
  // same object in Start.
  components.Register<BallSelectionOpener>("BallSelectionOpener");
}

}  // namespace bw
