#pragma once

#include "screens/TopInsetLayout.h"

namespace bw {

/// On a display with a top inset, moves its object's rect transform to (`posX`, `posY`), once,
/// when it is created; elsewhere the scene's position stays.
class SafeAreaPlacer : public TopInsetLayout {
 public:
  float posX = 0;
  float posY = 0;

 protected:
  void OnTopInset(RectTransform& rt, const Canvas& canvas) override;
};

}  // namespace bw
