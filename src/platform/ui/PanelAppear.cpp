/*
 * Restarts a grow-in tween on each enable, towards the scale saved in `Awake`, so a panel switched
 * off halfway does not take its half-grown size as its own.
 */
#include "platform/ui/PanelAppear.h"

#include "platform/tween/TransformTweens.h"

namespace bw {

void PanelAppear::Awake() { _scale = GetTransform().LocalScale(); }

void PanelAppear::OnEnable() {
  Transform& t = GetTransform();
  t.SetLocalScale(_scale * fromScale);
  LifeWatch alive = Watch();
  TransformTweens::ScaleLocal(t, _scale, seconds)
      .SetEase(EEase::OutBack)
      .SetUpdate(unscaled)
      .OnComplete([this, alive] {
        // The tween holds a bare `this`, so `calls` may be read only while the component lives.
        if (!alive.Alive()) return;
        for (const SceneCall& call : calls) call.Invoke();
      });
}

}  // namespace bw
