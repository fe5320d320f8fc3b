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
  void Awake() override { Place(); }
  /// An object made before its canvas knows the screen (a panel loaded at start-up) is placed
  /// as soon as it does.
  void LateUpdate() override {
    if (!_placed) Place();
  }

 private:
  void Place();
  bool _placed = false;
};

}  // namespace bw
