/*
 * Hides the block on a collision, with a burst and a sound, and shows the same object again when
 * GameManager announces an obstacle hit.
 */
#include "elements/Breakable.h"

#include "ball/ParticleSystemManager.h"
#include "level-play/GameManager.h"
#include "persistence/GamePrefs.h"
#include "platform/audio/AudioClipField.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

void Breakable::Describe(ComponentType<Breakable>& type) {
  type.Field("shatterSound", &Breakable::shatterSound);
}

void Breakable::Start() {
  _spriteRenderer = GetComponent<SpriteRenderer>();
  _obstacleHit = _gameManager->OnObstacleHit().Subscribe([this] { Reset(); });
}

void Breakable::Reset() { GetGameObject().SetActive(true); }

void Breakable::OnCollisionEnter2D(const Collision2D& /*collision*/) {
  GetGameObject().SetActive(false);
  Color color = _spriteRenderer ? _spriteRenderer->color : Color::White();
  // The burst is a scene object of its own, so it plays on although this block is already
  // inactive. It is white when the block has no SpriteRenderer.
  _particleSystemManager->BreakableExplosion(GetTransform().Position(), color);
  GamePrefs::Sound(*this, shatterSound);
}

}  // namespace bw
