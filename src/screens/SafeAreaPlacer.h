#pragma once

#include "platform/scene/Component.h"

namespace bw {

/// On a display with a top inset, moves its object's rect transform to (`posX`, `posY`), once,
/// when it is created; elsewhere the scene's position stays.
class SafeAreaPlacer : public Component {
 public:
  float posX = 0;
  float posY = 0;

 protected:
  void Awake() override;
};

}  // namespace bw
