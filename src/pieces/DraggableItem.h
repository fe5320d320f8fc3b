#pragma once

#include <memory>
#include <vector>

#include "pieces/PieceGestures.h"
#include "pieces/PieceOverlap.h"
#include "pieces/PiecePolicy.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/di/IMemoryPool.h"
#include "platform/di/IPoolable.h"
#include "platform/di/Id.h"
#include "platform/di/PlaceholderFactory.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class CollisionDetection;
class Collider2D;
class GameManager;
class IBehavioural;
class IReversable;
class RectTransform;
class SpriteRenderer;
namespace di {
class SignalBus;
}

/// A piece the player puts on the board. Placed, its interaction collider and its element
/// run and its overlap area is off; lifted (dragged or being turned), the element stops and
/// every collider entering the overlap area (apart from "Touchable", "Hint",
/// "IgnoreCollisionDetection" and flying "Arrow" ones) turns it red and forbids the drop there. Gestures are
/// ignored from the ball's launch to the next obstacle hit.
///
/// Pieces live in pools: do not destroy one, give it back with `Dispose`. A piece a tray entry
/// makes from a template of the scene instead (the lesson's plank) begins at its start, ends
/// when destroyed and plays by the rules the entry hands it (`SetPolicy`); pooled pieces play
/// by the board's. The tray tints a piece right after spawning it; `SetColor` must come before
/// any overlap can be restored.
class DraggableItem : public Component, public di::IPoolable {
 public:
  class Factory : public di::PlaceholderFactory<DraggableItem> {};

  /// A drag on the board lifts a piece this far above where it lay, by the board's rules.
  static constexpr float kDragLift = PiecePolicy::kBoardDragLift;

  // Set in the piece's template.
  Collider2D* _interactionCollider = nullptr;
  CollisionDetection* _collisionDetection = nullptr;
  std::vector<SpriteRenderer*> _spriteRenderers;
  /// Heard when the piece is set down on the board, from the tray or from another place.
  std::shared_ptr<const AudioClip> placeSound;

  void Inject(di::SignalBus& signalBus, GameManager& gameManager,
              di::Id<"OverlapPanel", RectTransform> overlapPanel);
  /// The rules this piece plays by from now on; null: the board's. Set before the piece
  /// starts, so that its rules hear of its start.
  void SetPolicy(PiecePolicy* policy) { _policy = policy; }
  const PiecePolicy& Rules() const { return _policy ? *_policy : _boardRules; }

  void OnSpawned(di::IMemoryPool& pool) override;
  void OnDespawned() override;
  /// Gives the piece back to the pool that spawned it; nothing when it is not out of one.
  void Dispose();
  /// True: placed. False: lifted.
  void EnableItem(bool enable);
  /// Multiplies every renderer's colour by `color`; calls compound.
  void SetColor(Color color);
  /// Plays `placeSound` when sound is on; the tray calls it for a drop it accepts.
  void PlayPlaceSound() const;
  /// Mirrors the piece's element when it can be mirrored.
  void Reverse();
  bool OverlapsItem() const { return _overlap.Count() > 0; }

  bool BallIsMoving() const { return _ballIsMoving; }
  int ActiveCollisions() const { return _overlap.Count(); }
  IBehavioural* Behaviour() const { return _behaviouralScript; }

  static void Describe(ComponentType<DraggableItem>& type);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  PiecePolicy& Policy() { return _policy ? *_policy : _boardRules; }
  /// What a spawn starts and a despawn ends: the piece's subscriptions and its own colours.
  void Begin();
  void End();
  void HandleTransformStarted();
  void HandleTransform(Vec2 worldDelta);
  void HandleTransformCompleted();
  void HandleTap();
  /// A piece the ball shoved during a lost run (a mobile plank) goes back where the player had
  /// put it, so the next try starts from the player's board, not from the wreck of the last.
  void PutBackWhereTheRunFoundIt();

  IBehavioural* _behaviouralScript = nullptr;
  IReversable* _reversableScript = nullptr;
  di::SignalBus* _signalBus = nullptr;
  GameManager* _gameManager = nullptr;
  RectTransform* _overlapPanel = nullptr;
  Vec2 _startingPosition{};
  Vec2 _runPosition{};
  float _runRotation = 0.0f;
  bool _ballIsMoving = false;
  // Set by a drag start that was not refused, so that the end of a drag begun while the ball
  // ran does not drop the piece.
  bool _dragging = false;
  PieceOverlap _overlap{_spriteRenderers};
  PieceGestures _gestures;
  di::IMemoryPool* _pool = nullptr;
  PiecePolicy* _policy = nullptr;
  PiecePolicy _boardRules;
  // A piece not out of a pool, begun at its start.
  bool _begunAtStart = false;
  rx::CompositeDisposable _compositeDisposable;
};

}  // namespace bw
