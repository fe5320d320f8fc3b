#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/di/IMemoryPool.h"
#include "platform/di/IPoolable.h"
#include "platform/di/PlaceholderFactory.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class GameManager;
class Rigidbody2D;
class SpriteRenderer;

/// A pooled arrow: it flies at the velocity it is given, costs a try each time it touches the
/// ball (and flies on), and goes back to its pool when it meets an object tagged "Rect" or the
/// screen border. Its template needs a body without gravity and a trigger collider.
class Arrow : public Component, public di::IPoolable {
 public:
  class Factory : public di::PlaceholderFactory<Arrow> {};

  SpriteRenderer* rectRenderer = nullptr;
  SpriteRenderer* triangleRenderer = nullptr;
  Color rectBaseColor = Color::White();
  Color triangleBaseColor = Color::White();

  void Inject(GameManager& gameManager) { _gameManager = &gameManager; }

  /// Launches the arrow at `velocity` and tints both parts by `color`; the untinted colours
  /// come back when the arrow returns to its pool. Call only on an arrow taken from its factory.
  void SetArrow(Vec2 velocity, Color color);
  /// Returns the arrow to the pool that spawned it; does nothing for an arrow in its pool.
  void Dispose();

  void OnSpawned(di::IMemoryPool& pool) override;
  void OnDespawned() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  static void Describe(ComponentType<Arrow>& type);

 private:
  GameManager* _gameManager = nullptr;
  Rigidbody2D* _rb2D = nullptr;
  di::IMemoryPool* _pool = nullptr;
};

}  // namespace bw
