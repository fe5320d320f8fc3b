#pragma once

#include "platform/scene/Component.h"

namespace bw {

class GameObject;

/// Settings shared by a UI subtree. `alpha` multiplies the colour of every graphic under the
/// group (groups nest by multiplying); with `interactable` off no button under it clicks; with
/// `blocksRaycasts` off no graphic under it takes touches, so they fall through to what lies
/// behind. Only enabled groups on live objects count.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  /// The product of the alphas of the groups on `object` and its ancestors.
  static float AlphaOf(const GameObject& object);
  /// False when a group on `object` or an ancestor is not interactable.
  static bool InteractableAt(const GameObject& object);
  /// False when a group on `object` or an ancestor does not block raycasts.
  static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace bw
