#pragma once

#include "platform/core/Vec2.h"
#include "platform/scene/Component.h"

namespace bw {

/// Grows its object's sprite, keeping its proportions, until it covers everything the main
/// camera sees: a board backdrop drawn for the 9:16 design fills a taller phone or a wider
/// tablet too. Never shrinks it below the scale the scene gave it. For pictures only: the
/// object must carry no collider, or the board would change with the screen.
class CoverCameraView : public Component {
 protected:
  void Awake() override;
  void LateUpdate() override { Cover(); }
  void Start() override { Cover(); }

 private:
  void Cover();

  Vec2 _sceneScale{1.0f, 1.0f};
};

}  // namespace bw
