#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneCall.h"

namespace bw {

/// The operations a scene binds to the button on the same object, called in order on every
/// click.
class ButtonCalls : public Component {
 public:
  std::vector<SceneCall> calls;

 protected:
  void Awake() override;
};

}  // namespace bw
