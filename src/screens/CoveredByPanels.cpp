/*
 * Compares the panels' state with the last one seen and switches the renderers only when it
 * changed.
 */
#include "screens/CoveredByPanels.h"

#include <algorithm>

#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace bw {

void CoveredByPanels::LateUpdate() {
  // A null panel counts as closed, and an empty list never covers.
  const bool covered = std::any_of(panels.begin(), panels.end(),
                                   [](const GameObject* p) { return p && p->ActiveInHierarchy(); });
  if (covered == _covered) return;
  _covered = covered;
  std::vector<Renderer*> renderers;
  GetGameObject().GetComponentsInChildren(renderers, true);
  for (Renderer* renderer : renderers) renderer->SetEnabled(!covered);
}

}  // namespace bw
