#pragma once

#include "platform/scene/Component.h"

namespace bw {

/// Keeps its object's rect transform on the screen's safe area: anchors on the safe area's
/// corners as fractions of the canvas, no offsets. Its parent must cover the whole canvas (it
/// is normally a direct child of the canvas). Applied every late update and when enabled, so
/// it follows rotations and resizes.
class SafeArea : public Component {
 public:
  /// Sets the anchors now.
  void Apply();

 protected:
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
};

}  // namespace bw
