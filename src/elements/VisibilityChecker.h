#pragma once

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class GameManager;
class SpriteRenderer;

/// Loses the run when the ball has left the board: its centre beyond the left, right or bottom
/// edge and its picture wholly off the board (the main camera's design area, whatever the
/// screen shows beyond it). Unarmed until the picture has touched the board once.
class VisibilityChecker : public Component {
 public:
  SpriteRenderer* targetRendererComponent = nullptr;
  bool hasSpawn = false;
  SpriteRenderer* rendererComponent = nullptr;

  void Inject(GameManager& gameManager) { _gameManager = &gameManager; }

  static void Describe(ComponentType<VisibilityChecker>& type) {
    type.Field("targetRendererComponent", &VisibilityChecker::targetRendererComponent);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  GameManager* _gameManager = nullptr;
};

}  // namespace bw
