#include "elements/VisibilityChecker.h"

#include "elements/GameUtils.h"
#include "level-play/GameManager.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {
namespace {

// Whether the picture touches the board. The board, not the screen: what a taller or wider
// screen shows beyond it must not keep a ball in play.
bool OnBoard(const SpriteRenderer& renderer, const Scene& scene) {
  Camera* camera = Camera::Main(scene);
  if (!camera || !renderer.IsActiveAndEnabled() || !renderer.HasGeometry()) return false;
  Rect board = camera->DesignWorldRect();
  Rect bounds = renderer.WorldBounds();
  return bounds.x <= board.XMax() && board.x <= bounds.XMax() && bounds.y <= board.YMax() &&
         board.y <= bounds.YMax();
}

}  // namespace

void VisibilityChecker::Start() {
  rendererComponent = targetRendererComponent ? targetRendererComponent : GetComponent<SpriteRenderer>();
}

void VisibilityChecker::Update() {
  if (!rendererComponent) return;
  if (!hasSpawn) {
    if (OnBoard(*rendererComponent, *GetScene())) hasSpawn = true;
    return;
  }
  const Scene& scene = *GetScene();
  Vec2 p = GetTransform().Position();
  bool outside = p.x < GameUtils::LeftSideOfScreen(scene) || p.x > GameUtils::RightSideOfScreen(scene) ||
                 p.y < GameUtils::BottomSideOfScreen(scene);
  if (outside && !OnBoard(*rendererComponent, scene)) _gameManager->ObstacleHit();
}

}  // namespace bw
