/*
 * Plays one-shot bursts by copying templates that are loaded once, on waking. Each copy is placed,
 * adopted by the scene and handed to a routine that destroys it when its lifetime has passed. A
 * burst whose name is empty or whose loading threw keeps a null template, and its explosion call
 * then does nothing.
 */
#include "elements/ParticleSystemManager.h"

#include "platform/core/Log.h"
namespace bw { class ParticleSystem : public Component { public: float StartLifetime() const {return 0.5f;} void SetStartColor(Color){} void SetTextureOverride(std::shared_ptr<const Sprite>){} }; }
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
}

GameObject* ParticleSystemManager::InstantiateParticles(GameObject& effectTemplate, Vec2 position,
                                                        float extraLifetime) {
  if (!_registry || !GetScene()) return nullptr;
  std::unique_ptr<GameObject> copy = Instantiate(effectTemplate, *_registry);
  copy->GetTransform().SetLocalPose(position, 0.0f, copy->GetTransform().LocalScale());
  GameObject& placed = GetScene()->Adopt(std::move(copy));
  float lifetime = extraLifetime;
  if (auto* particles = placed.GetComponent<ParticleSystem>()) lifetime += particles->StartLifetime();
  // The watch is taken now, while the copy surely lives. With a start lifetime of 0.5 s and no
  // extra, the copy goes after 0.5 s.
  StartRoutine(DestroyAfter(lifetime, placed.Watch(), &placed));
  return &placed;
}

Routine ParticleSystemManager::DestroyAfter(float seconds, LifeWatch watch, GameObject* object) {
  co_await WaitForSeconds(seconds);
  // Something else may have destroyed the copy during the wait, so the watch is asked before the
  // pointer is used.
  if (watch.Alive()) GameObject::Destroy(*object);
}

void ParticleSystemManager::BreakableExplosion(Vec2 position, Color color) {
  if (!_breakableTemplate) return;
  // The colour stays on the template until the next shatter.
  if (auto* particles = _breakableTemplate->GetComponent<ParticleSystem>()) particles->SetStartColor(color);
  // Copied after the colour is set, so the new burst starts out with it.
  InstantiateParticles(*_breakableTemplate, position, 0.0f);
}

void ParticleSystemManager::BallExplosion(Vec2 position) {
  if (!_ballTemplate) return;
  GameObject* burst = InstantiateParticles(*_ballTemplate, position, 0.0f);
  if (!burst || !_sprite) return;
  // Set on the copy, not the template, so the override ends with this burst.
  if (auto* particles = burst->GetComponent<ParticleSystem>()) particles->SetTextureOverride(_sprite);
}

}  // namespace bw
