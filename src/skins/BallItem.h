#pragma once

#include "platform/input/GestureEvent.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"
#include "skins/BallScriptableObject.h"

namespace bw {

class BallSelectionManager;
class TapGesture;
class Text;
class UiImage;

/// One cell of the shop's grid: the skin's picture, the selected mark that follows the
/// selection, and the one badge that says how a locked skin is unlocked (price, video, link).
/// A tap hands the skin to the shop. The badges start hidden in the cell's prefab; the cell only
/// switches them on, and off once its skin is unlocked.
class BallItem : public Component {
 public:
  /// The cell's skin; set before the cell starts (the shop sets it as it builds the grid).
  BallScriptableObject ballScriptableObject;
  UiImage* image = nullptr;
  GameObject* selection = nullptr;
  GameObject* priceItem = nullptr;
  GameObject* rewardItem = nullptr;
  GameObject* socialItem = nullptr;
  Text* price = nullptr;
  TapGesture* tapGesture = nullptr;

  void Inject(BallSelectionManager& ballSelectionManager);

  /// Shows the skin, the mark when it is the selected one, and the badge of a locked skin.
  void SetItem();
  /// Shows or hides the selected mark.
  void SelectItem(bool select);
  void HandleTap();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  BallSelectionManager* _ballSelectionManager = nullptr;
  rx::Disposable _selectionDisp;
  rx::Disposable _unlockDisp;
  GestureSubscription _tap = 0;
};

}  // namespace bw
