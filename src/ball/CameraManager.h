#pragma once

#include "platform/scene/Component.h"

namespace bw {

class GameManager;

/// Turns the edges of the board (the main camera's design area, 9 × 16 units at size 8) into a
/// trigger frame: a ball that touches it, top included, loses the run. The frame is the same
/// whatever the screen's shape; a screen of another shape shows margin beyond it. Built once, at
/// creation; it lies where the board is when this object stands at the world origin, unturned
/// and unscaled.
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
