/*
 * Records each panel's own grow at Awake, then switches all of them between that and an instant
 * full size when the setting changes.
 */
#include "screens/ReducedMotionPanels.h"

#include "persistence/GamePrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PanelAppear.h"

namespace bw {

void ReducedMotionPanels::Awake() {
  std::vector<PanelAppear*> panels;
  GetGameObject().GetComponentsInChildren(panels, true);
  for (PanelAppear* panel : panels)
    _grows.push_back({panel, panel->Watch(), panel->fromScale, panel->seconds});
  if (GamePrefs::ReducedMotion(*this)) Apply(true);
}

void ReducedMotionPanels::Update() {
  const bool wanted = GamePrefs::ReducedMotion(*this);
  if (wanted != _reduced) Apply(wanted);
}

void ReducedMotionPanels::Apply(bool reduced) {
  _reduced = reduced;
  for (const Grow& grow : _grows) {
    // A panel can be destroyed after Awake, so its raw pointer is used only while its watch is
    // alive.
    if (!grow.alive.Alive()) continue;
    grow.panel->fromScale = reduced ? 1.0f : grow.fromScale;
    grow.panel->seconds = reduced ? 0.0f : grow.seconds;
  }
}

}  // namespace bw
