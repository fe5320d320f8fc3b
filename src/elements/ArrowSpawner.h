#pragma once

#include "elements/Arrow.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class SpriteRenderer;

/// Fires an arrow along its own right axis every `spawnDelay` seconds of physics time, from
/// the first step on and whatever the run is doing; the first arrow comes one delay after the
/// start, head first along its flight. The arrows are tinted by `targetColorRenderer`'s colour. The scene
/// references must be set, and the scene needs an `ArrowSpawnerInstaller`.
class ArrowSpawner : public Component {
 public:
  SpriteRenderer* targetColorRenderer = nullptr;
  Transform* spawnPoint = nullptr;
  float spawnDelay = 1.0f;
  float arrowVelocity = 4.0f;
  /// Seconds left until the next arrow.
  float timer = 0.0f;

  void Inject(Arrow::Factory& arrowFactory) { _arrowFactory = &arrowFactory; }

  static void Describe(ComponentType<ArrowSpawner>& type);

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  Arrow::Factory* _arrowFactory = nullptr;
};

}  // namespace bw
