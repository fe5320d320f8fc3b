#include "elements/VisibilityChecker.h"

#include "elements/GameUtils.h"
#include "level-play/GameManager.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

void VisibilityChecker::Start() {
  rendererComponent = targetRendererComponent ? targetRendererComponent : GetComponent<SpriteRenderer>();
}

void VisibilityChecker::Update() {
  if (!rendererComponent) return;
  if (!hasSpawn) {
    if (rendererComponent->IsVisible()) hasSpawn = true;
    return;
  }
  const Scene& scene = *GetScene();
  Vec2 p = GetTransform().Position();
  bool outside = p.x < GameUtils::LeftSideOfScreen(scene) || p.x > GameUtils::RightSideOfScreen(scene) ||
                 p.y < GameUtils::BottomSideOfScreen(scene);
  if (outside && !rendererComponent->IsVisible()) _gameManager->ObstacleHit();
}

}  // namespace bw
