#include "ball/CameraManager.h"

#include "level-play/GameManager.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/Camera.h"

namespace bw {

void CameraManager::AddColliderOnCamera() {
  Camera* camera = GetScene() ? Camera::Main(*GetScene()) : nullptr;
  if (!camera || !camera->orthographic) return;
  auto* edge = GetComponent<EdgeCollider2D>();
  if (!edge) edge = &GetGameObject().AddComponent<EdgeCollider2D>();
  edge->isTrigger = true;
  // The board's edges, not the screen's: the same frame on every phone, tablet and window, so a
  // run never depends on the display it is played on.
  Rect board = camera->DesignWorldRect();
  Vec2 bottomLeft{board.x, board.y};
  Vec2 topLeft{board.x, board.YMax()};
  Vec2 topRight{board.XMax(), board.YMax()};
  Vec2 bottomRight{board.XMax(), board.y};
  edge->SetPoints({bottomLeft, topLeft, topRight, bottomRight, bottomLeft});
}

void CameraManager::OnTriggerEnter2D(Collider2D& other) {
  if (other.GetGameObject().CompareTag("Ball")) _gameManager->ObstacleHit();
}

}  // namespace bw
