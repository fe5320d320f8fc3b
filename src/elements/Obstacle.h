#pragma once

#include "platform/scene/Component.h"

namespace bw {

class GameManager;

/// Costs a try as soon as the ball touches it (its own collider is a trigger).
class Obstacle : public Component {
 public:
  void Inject(GameManager& gameManager) { _gameManager = &gameManager; }
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  GameManager* _gameManager = nullptr;
};

}  // namespace bw
