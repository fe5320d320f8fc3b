#pragma once

#include "platform/scene/Component.h"

namespace bw {

class GameManager;

/// Turns the edges of the screen into a trigger frame: a ball that touches it, top included,
/// loses the run. The frame is built once, at creation, from the main camera; it matches the
/// screen when this object stands at the world origin, unturned and unscaled.
class CameraManager : public Component {
 public:
  void Inject(GameManager& gameManager) { _gameManager = &gameManager; }
  void AddColliderOnCamera();
  void OnTriggerEnter2D(Collider2D& other) override;

 protected:
  void Awake() override { AddColliderOnCamera(); }

 private:
  GameManager* _gameManager = nullptr;
};

}  // namespace bw
