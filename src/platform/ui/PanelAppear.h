#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneCall.h"

namespace bw {

/// Makes a panel appear: each time its object becomes active it grows from `fromScale` to its
/// own scale over `seconds` (in game time, or real time with `unscaled`), then calls what the
/// scene bound to its appearance, once per appearance.
class PanelAppear : public Component {
 public:
  float fromScale = 0.6f;
  float seconds = 0.3f;
  bool unscaled = true;
  std::vector<SceneCall> calls;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Vec2 _scale{1.0f, 1.0f};
};

}  // namespace bw
