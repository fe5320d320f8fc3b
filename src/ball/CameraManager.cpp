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
  // Screen pixels run from the top-left; the frame goes bottom-left, top-left, top-right,
  // bottom-right and back to the start.
  float w = static_cast<float>(camera->PixelWidth());
  float h = static_cast<float>(camera->PixelHeight());
  Vec2 bottomLeft = camera->ScreenToWorldPoint({0, h});
  Vec2 topLeft = camera->ScreenToWorldPoint({0, 0});
  Vec2 topRight = camera->ScreenToWorldPoint({w, 0});
  Vec2 bottomRight = camera->ScreenToWorldPoint({w, h});
  edge->SetPoints({bottomLeft, topLeft, topRight, bottomRight, bottomLeft});
}

void CameraManager::OnTriggerEnter2D(Collider2D& other) {
  if (other.GetGameObject().CompareTag("Ball")) _gameManager->ObstacleHit();
}

}  // namespace bw
