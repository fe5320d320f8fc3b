/*
 * Filters trigger contacts by tag, so only the ball reaches the game manager's `ObstacleHit`.
 */
#include "elements/Obstacle.h"

#include "level-play/GameManager.h"
#include "platform/physics/Collider2D.h"

namespace bw {

void Obstacle::OnTriggerEnter2D(Collider2D& other) {
  if (other.GetGameObject().CompareTag("Ball")) _gameManager->ObstacleHit();
}

}  // namespace bw
