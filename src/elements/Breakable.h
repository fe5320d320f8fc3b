#pragma once

#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"

namespace bw {

class GameManager;
class ParticleSystemManager;
class SpriteRenderer;

/// A block that shatters at its first solid contact and is back in place after every lost try.
class Breakable : public Component {
 public:
  void Inject(GameManager& gameManager, ParticleSystemManager& particleSystemManager) {
    _gameManager = &gameManager;
    _particleSystemManager = &particleSystemManager;
  }
  /// Puts the block back.
  void Reset();
  void OnCollisionEnter2D(const Collision2D& collision) override;

 protected:
  void Start() override;

 private:
  SpriteRenderer* _spriteRenderer = nullptr;
  GameManager* _gameManager = nullptr;
  ParticleSystemManager* _particleSystemManager = nullptr;
  // Outlives the block's inactivity, so a shattered block hears the next lost try.
  rx::Disposable _obstacleHit;
};

}  // namespace bw
