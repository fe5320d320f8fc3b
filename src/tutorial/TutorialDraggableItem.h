#pragma once

#include <memory>
#include <vector>

#include "pieces/PieceGestures.h"
#include "pieces/PieceOverlap.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class CollisionDetection;
class Collider2D;
class GameManager;
class IBehavioural;
class IReversable;
class SpriteRenderer;
class TutorialManager;
class TutorialRotationSystemManager;

/// The board piece of level "1": a board piece that is made and destroyed rather than pooled,
/// reports every drop to the tutorial manager and can be locked in place by it (`EnableDrag`).
/// A tap opens the tutorial rotation handle directly, even while dragging is locked.
///
/// The scene must hold one `GameManager`, `TutorialManager` and `TutorialRotationSystemManager`;
/// the piece finds them itself whenever it is enabled.
class TutorialDraggableItem : public Component {
 public:
  static constexpr float kDragLift = 0.35f;

  Collider2D* _interactionCollider = nullptr;
  CollisionDetection* _collisionDetection = nullptr;
  std::vector<SpriteRenderer*> _spriteRenderers;
  /// Played when sound is on, as a drop is accepted (as the board's pieces do).
  std::shared_ptr<const AudioClip> placeSound;

  /// True: placed. False: lifted.
  void EnableItem(bool enable);
  /// Multiplies every renderer's colour by `color`.
  void SetColor(Color color);
  void Reverse();
  bool OverlapsItem() const { return _overlap.Count() > 0; }
  void EnableDrag(bool enable) { _dragDisabled = !enable; }
  bool DragDisabled() const { return _dragDisabled; }
  /// Tells the manager the piece has been put down.
  void NotifyTutorial();
  void PlayPlaceSound() const;

  static void Describe(ComponentType<TutorialDraggableItem>& type);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void HandleTransformStarted();
  void HandleTransform(Vec2 worldDelta);
  void HandleTransformCompleted();
  void HandleTap();

  IBehavioural* _behaviouralScript = nullptr;
  IReversable* _reversableScript = nullptr;
  GameManager* _gameManager = nullptr;
  TutorialManager* _tutorialManager = nullptr;
  TutorialRotationSystemManager* _tutorialRotationSystem = nullptr;
  Vec2 _startingPosition{};
  bool _ballIsMoving = false;
  bool _dragDisabled = false;
  // Set by a drag start that was not refused, so a refused start never ends in a drop.
  bool _dragging = false;
  PieceOverlap _overlap{_spriteRenderers};
  PieceGestures _gestures;
  rx::CompositeDisposable _compositeDisposable;
};

}  // namespace bw
