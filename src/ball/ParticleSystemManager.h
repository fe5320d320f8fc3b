#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Routine.h"

namespace bw {

class ComponentRegistry;
class SceneLoader;
class Sprite;

/// The level's bursts: the lost ball's (wearing the ball's skin) and the shattered block's (in
/// the block's colour). Each burst is a copy of a template prefab, destroyed once its particles
/// have lived out.
class ParticleSystemManager : public Component {
 public:
  /// Prefabs of the two bursts.
  std::string ballExplosion = "Effects/BallExplosion";
  std::string breakableExplosion = "Effects/BreakableExplosion";

  void Inject(SceneLoader& loader, ComponentRegistry& registry) {
    _loader = &loader;
    _registry = &registry;
  }

  /// The two bursts. Each copy is kept once its particles have died and serves the next burst
  /// of its kind, so that a lost run or a shattered block in play copies nothing.
  void BallExplosion(Vec2 position);
  void BreakableExplosion(Vec2 position, Color color);
  /// Places a copy of `effectTemplate` and destroys it after its particles' lifetime plus
  /// `extraLifetime` seconds of game time.
  GameObject* InstantiateParticles(GameObject& effectTemplate, Vec2 position, float extraLifetime);
  void SetBallSprite(std::shared_ptr<const Sprite> sprite) { _sprite = std::move(sprite); }

  static void Describe(ComponentType<ParticleSystemManager>& type);

 protected:
  void Awake() override;

 private:
  /// Copies of one template whose particles have died, waiting inactive for the next burst.
  struct BurstPool {
    std::vector<std::pair<GameObject*, LifeWatch>> idle;
  };

  static Routine DestroyAfter(float seconds, LifeWatch watch, GameObject* object);
  static Routine RetireAfter(float seconds, LifeWatch watch, GameObject* object, BurstPool* pool);
  /// A copy of `effectTemplate` placed live at `position`, or null.
  GameObject* PlaceCopy(GameObject& effectTemplate, Vec2 position);
  /// A kept copy of `effectTemplate` played again at `position`, else a new one.
  GameObject* PlayBurst(GameObject& effectTemplate, BurstPool& pool, Vec2 position);

  SceneLoader* _loader = nullptr;
  ComponentRegistry* _registry = nullptr;
  std::unique_ptr<GameObject> _ballTemplate;
  std::unique_ptr<GameObject> _breakableTemplate;
  std::shared_ptr<const Sprite> _sprite;
  BurstPool _ballBursts;
  BurstPool _breakableBursts;
};

}  // namespace bw
