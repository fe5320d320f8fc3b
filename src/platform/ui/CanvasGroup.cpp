/*
 * Walks from an object up to its root and folds the enabled groups met on the way into one answer,
 * through a visitor that returns false to end the walk.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace bw {

namespace {

template <typename F>
void ForEachGroup(const GameObject& object, F&& visit) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    // Asked of every graphic every frame: most objects have no group, and say so at once.
    if (!o->GetComponent<CanvasGroup>()) continue;
    for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
      auto* group = dynamic_cast<const CanvasGroup*>(o->ComponentAt(i));
      if (group && group->IsActiveAndEnabled() && !visit(*group)) return;
    }
  }
}

}  // namespace

float CanvasGroup::AlphaOf(const GameObject& object) {
  float alpha = 1.0f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    // Clamped before multiplying, so a group cannot undo what another dims: 2 above 0.5 gives 0.5,
    // not 1.
    alpha *= std::clamp(g.alpha, 0.0f, 1.0f);
    return true;
  });
  return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
  bool result = true;
  // The assignment's value is also the visitor's answer, so the first group that is off settles
  // the result.
  ForEachGroup(object, [&](const CanvasGroup& g) { return result = g.interactable; });
  return result;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
  bool result = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return result = g.blocksRaycasts; });
  return result;
}

}  // namespace bw
