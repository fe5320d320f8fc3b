#pragma once

#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"

namespace bw {

class BallSelectionManager;

/// Opens the skin shop from a button on the same object. Any scene may carry one; the shop
/// itself lives for the whole game. A screen adds one as an object of its canvas, e.g.
///
///     {"name": "ShopButton", "components": {
///       "RectTransform": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
///                         "anchoredPosition": [-36, -36], "sizeDelta": [150, 150]},
///       "Image": {"sprite": "Sprites/UI/RoundButton_Blue", "preserveAspect": true},
///       "Button": {}, "BallSelectionOpener": {}},
///      "children": [{"name": "Icon", "components": {"RectTransform": {"sizeDelta": [80, 80]},
///        "Image": {"sprite": "Sprites/Icons/Shop", "preserveAspect": true, "raycastTarget": false}}}]}
///
/// Only the Button is needed on the object; without one the opener logs and does nothing.
class BallSelectionOpener : public Component {
 public:
  void Inject(BallSelectionManager& ballSelectionManager);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  BallSelectionManager* _ballSelectionManager = nullptr;
  rx::Disposable _click;
};

}  // namespace bw
