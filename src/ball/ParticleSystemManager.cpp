/*
 * Plays particle bursts from reusable copies of two template prefabs. Awake loads the templates
 * and Start puts one inactive copy of each into its pool. A burst goes through PlayBurst, which
 * wakes an idle copy or places a new one, and RetireAfter returns it to the pool when its lifetime
 * has passed. InstantiateParticles is a separate path whose copies are destroyed instead of kept.
 */
#include "ball/ParticleSystemManager.h"

#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Instantiate.h"
#include "platform/scenes/SceneLoader.h"

namespace bw {

void ParticleSystemManager::Describe(ComponentType<ParticleSystemManager>& type) {
  type.Field("ballExplosion", &ParticleSystemManager::ballExplosion)
      .Field("breakableExplosion", &ParticleSystemManager::breakableExplosion);
}

void ParticleSystemManager::Awake() {
  // A burst that cannot be loaded is a broken level file: say so once and play nothing.
  auto load = [this](const std::string& name) -> std::unique_ptr<GameObject> {
    // A null template is a valid result: Start keeps no copy of it and the explosion methods
    // return at once.
    if (!_loader || name.empty()) return nullptr;
    try {
      return _loader->LoadPrefab(name);
    } catch (const std::exception& e) {
      Log::Error(e.what());
      return nullptr;
    }
  };
  _ballTemplate = load(ballExplosion);
  _breakableTemplate = load(breakableExplosion);
  _ballBursts.idle.reserve(4);
  _breakableBursts.idle.reserve(8);
}

void ParticleSystemManager::Start() {
  // One copy of each burst made with the level, resting inactive, so that the frame the ball
  // bursts takes nothing from the heap.
  auto keep = [this](GameObject* effectTemplate, BurstPool& pool) {
    if (!effectTemplate) return;
    if (GameObject* copy = PlaceCopy(*effectTemplate, effectTemplate->GetTransform().LocalPosition())) {
      copy->SetActive(false);
      // The scene owns the copy, so the pool holds a bare pointer with a watch that tells whether
      // it still lives.
      pool.idle.emplace_back(copy, copy->Watch());
    }
  };
  keep(_ballTemplate.get(), _ballBursts);
  keep(_breakableTemplate.get(), _breakableBursts);
}

// Hands the copy over to the scene, unrotated and with the template's scale. Returns null without
// a registry or a scene.
GameObject* ParticleSystemManager::PlaceCopy(GameObject& effectTemplate, Vec2 position) {
  if (!_registry || !GetScene()) return nullptr;
  std::unique_ptr<GameObject> copy = Instantiate(effectTemplate, *_registry);
  copy->GetTransform().SetLocalPose(position, 0.0f, copy->GetTransform().LocalScale());
  return &GetScene()->Adopt(std::move(copy));
}

GameObject* ParticleSystemManager::InstantiateParticles(GameObject& effectTemplate, Vec2 position,
                                                        float extraLifetime) {
  GameObject* copy = PlaceCopy(effectTemplate, position);
  if (!copy) return nullptr;
  GameObject& placed = *copy;
  // With 1.2 s of start lifetime and 0.5 s extra, the copy goes after 1.7 s; without a
  // ParticleSystem only the extra time counts.
  float lifetime = extraLifetime;
  if (auto* particles = placed.GetComponent<ParticleSystem>()) lifetime += particles->StartLifetime();
  StartRoutine(DestroyAfter(lifetime, placed.Watch(), &placed));
  return &placed;
}

GameObject* ParticleSystemManager::PlayBurst(GameObject& effectTemplate, BurstPool& pool, Vec2 position) {
  GameObject* placed = nullptr;
  while (!placed && !pool.idle.empty()) {
    auto [object, watch] = pool.idle.back();
    pool.idle.pop_back();
    // Alive must be tested first, because the scene test dereferences the pointer. A copy that
    // fails either test has already left the pool and is not put back.
    if (watch.Alive() && object->GetScene() == GetScene()) placed = object;
  }
  if (!placed) {
    // Every kept copy still plays: a new one.
    placed = PlaceCopy(effectTemplate, position);
    if (!placed) return nullptr;
  } else {
    // As a fresh copy of the template would be: its start colour, no picture of its own.
    auto* source = effectTemplate.GetComponent<ParticleSystem>();
    if (auto* particles = placed->GetComponent<ParticleSystem>()) {
      // BreakableExplosion has just tinted the template, so a reused copy takes the colour of the
      // current block, not of its last one.
      if (source) particles->SetStartColor(source->GetColor());
      particles->SetTextureOverride(nullptr);
      particles->RenewCreationOrder();
    }
    placed->GetTransform().SetLocalPose(position, 0.0f, placed->GetTransform().LocalScale());
    placed->SetActive(true);
  }
  float lifetime = 0.0f;
  if (auto* particles = placed->GetComponent<ParticleSystem>()) lifetime += particles->StartLifetime();
  // The routine keeps a pointer to the pool, so the pool must outlive the wait; both callers pass
  // a member of this component.
  StartRoutine(RetireAfter(lifetime, placed->Watch(), placed, &pool));
  return placed;
}

Routine ParticleSystemManager::RetireAfter(float seconds, LifeWatch watch, GameObject* object,
                                           BurstPool* pool) {
  co_await WaitForSeconds(seconds);
  // A copy destroyed during the wait must be neither touched nor listed as idle.
  if (!watch.Alive()) co_return;
  object->SetActive(false);
  // The pool grows to the largest number of bursts that overlapped: three shatters at once use the
  // kept copy and two new ones, and all three come back here.
  pool->idle.emplace_back(object, watch);
}

Routine ParticleSystemManager::DestroyAfter(float seconds, LifeWatch watch, GameObject* object) {
  co_await WaitForSeconds(seconds);
  if (watch.Alive()) GameObject::Destroy(*object);
}

// The tint goes on the template before PlayBurst, since new and reused copies both take their
// colour from it.
void ParticleSystemManager::BreakableExplosion(Vec2 position, Color color) {
  if (!_breakableTemplate) return;
  // The colour stays on the template until the next shatter.
  if (auto* particles = _breakableTemplate->GetComponent<ParticleSystem>()) particles->SetStartColor(color);
  PlayBurst(*_breakableTemplate, _breakableBursts, position);
}

void ParticleSystemManager::BallExplosion(Vec2 position) {
  if (!_ballTemplate) return;
  GameObject* burst = PlayBurst(*_ballTemplate, _ballBursts, position);
  if (!burst || !_sprite) return;
  // This has to follow PlayBurst, which clears the picture of a reused copy. Without a sprite the
  // burst keeps the template's look.
  if (auto* particles = burst->GetComponent<ParticleSystem>()) particles->SetTextureOverride(_sprite);
}

}  // namespace bw
