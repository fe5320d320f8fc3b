#include "elements/ArrowSpawner.h"

#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"

namespace bw {

void ArrowSpawner::Describe(ComponentType<ArrowSpawner>& type) {
  type.Field("targetColorRenderer", &ArrowSpawner::targetColorRenderer)
      .Field("spawnPoint", &ArrowSpawner::spawnPoint)
      .Field("spawnDelay", &ArrowSpawner::spawnDelay)
      .Field("arrowVelocity", &ArrowSpawner::arrowVelocity);
}

void ArrowSpawner::Start() {
  timer = spawnDelay;
  if (!targetColorRenderer || !spawnPoint)
    Log::Error(GetGameObject().Path() +
               "/ArrowSpawner: targetColorRenderer and spawnPoint must be set; it fires nothing");
}

void ArrowSpawner::FixedUpdate() {
  if (!targetColorRenderer || !spawnPoint) return;
  timer -= Time::kFixedDeltaTime;
  if (timer > 0.0f) return;
  // The overshoot is dropped: a long step never brings two arrows at once.
  timer = spawnDelay;
  Arrow& arrow = _arrowFactory->Create();
  Vec2 velocity = GetTransform().Right() * arrowVelocity;
  arrow.SetArrow(velocity, targetColorRenderer->color);
  arrow.GetTransform().SetPosition(spawnPoint->Position());
  // Head first, whichever way the spawner is turned: the arrow's tip is its +x.
  if (velocity.x != 0.0f || velocity.y != 0.0f)
    arrow.GetTransform().SetRotation(std::atan2(velocity.y, velocity.x) * 180.0f / std::numbers::pi_v<float>);
}

}  // namespace bw
