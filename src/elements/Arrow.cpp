/*
 * Carries one pooled arrow through its flight. OnSpawned fetches the body that SetArrow then
 * launches, so the spawn must come first; a trigger contact ends the flight through Dispose or
 * reports a hit, and OnDespawned restores scale and colours for the next use.
 */
#include "elements/Arrow.h"

#include "level-play/GameManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

void Arrow::Describe(ComponentType<Arrow>& type) {
  type.Field("rectRenderer", &Arrow::rectRenderer)
      .Field("triangleRenderer", &Arrow::triangleRenderer)
      .Field("rectBaseColor", &Arrow::rectBaseColor)
      .Field("triangleBaseColor", &Arrow::triangleBaseColor);
}

void Arrow::SetArrow(Vec2 velocity, Color color) {
  if (_rb2D) _rb2D->SetVelocity(velocity);
  if (rectRenderer) {
    // The base colour is taken before tinting. A second call in the same flight would record the
    // tinted value: 0.8 tinted by 0.5 gives 0.4, which would then become the base.
    rectBaseColor = rectRenderer->color;
    rectRenderer->color = color * rectRenderer->color;
  }
  if (triangleRenderer) {
    triangleBaseColor = triangleRenderer->color;
    triangleRenderer->color = color * triangleRenderer->color;
  }
}

void Arrow::Dispose() {
  if (_pool) _pool->Despawn(*this);
}

void Arrow::OnSpawned(di::IMemoryPool& pool) {
  _pool = &pool;
  _rb2D = GetComponent<Rigidbody2D>();
}

void Arrow::OnDespawned() {
  // Clearing the pool makes a second Dispose harmless, as when the arrow touches two borders.
  _pool = nullptr;
  GetTransform().SetLocalScale({1.0f, 1.0f});
  if (rectRenderer) rectRenderer->color = rectBaseColor;
  if (triangleRenderer) triangleRenderer->color = triangleBaseColor;
}

void Arrow::OnTriggerEnter2D(Collider2D& other) {
  GameObject& hit = other.GetGameObject();
  if (hit.CompareTag("Rect") || hit.CompareTag("MainCamera")) {
    Dispose();
  } else if (hit.CompareTag("Ball")) {
    _gameManager->ObstacleHit();
  }
}

}  // namespace bw
