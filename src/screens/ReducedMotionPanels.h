#pragma once

#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/scene/Component.h"

namespace bw {

class PanelAppear;

/// Shows the panels below its object (a canvas) at full size at once when the player asks for
/// reduced motion: every `PanelAppear` below it, open or closed, grows from full size in no
/// time, so it still runs its calls (the result panel's count) right after it opens. Turning the
/// setting off gives each its own grow back. Applied before any panel below it opens, and
/// whenever the setting changes after.
class ReducedMotionPanels : public Component {
 public:
  bool Reduced() const { return _reduced; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  struct Grow {
    PanelAppear* panel;
    LifeWatch alive;
    float fromScale;
    float seconds;
  };
  void Apply(bool reduced);

  bool _reduced = false;
  std::vector<Grow> _grows;
};

}  // namespace bw
