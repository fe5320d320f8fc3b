#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class GameManager;
class ParticleSystemManager;
class SpriteRenderer;

/// A block that shatters at its first solid contact and is back in place after every lost try.
class Breakable : public Component {
 public:
  /// Heard when the block shatters (when sound is on); it outlasts the block's disappearance.
  std::shared_ptr<const AudioClip> shatterSound;

  void Inject(GameManager& gameManager, ParticleSystemManager& particleSystemManager) {
    _gameManager = &gameManager;
    _particleSystemManager = &particleSystemManager;
  }
  /// Puts the block back.
  void Reset();
  void OnCollisionEnter2D(const Collision2D& collision) override;

  static void Describe(ComponentType<Breakable>& type);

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
