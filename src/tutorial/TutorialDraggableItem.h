#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Color.h"
#include "platform/core/Vec2.h"
#include "platform/input/GestureEvent.h"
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
class TapGesture;
class TransformGesture;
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
  bool OverlapsItem() const { return _activeCollisions > 0; }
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
  void HandleCollisionEnter(Collider2D* other);
  void HandleCollisionExit(Collider2D* other);
  void RestoreTint();

  IBehavioural* _behaviouralScript = nullptr;
  IReversable* _reversableScript = nullptr;
  TransformGesture* _transformGesture = nullptr;
  TapGesture* _tapGesture = nullptr;
  GameManager* _gameManager = nullptr;
  TutorialManager* _tutorialManager = nullptr;
  TutorialRotationSystemManager* _tutorialRotationSystem = nullptr;
  Vec2 _startingPosition{};
  bool _ballIsMoving = false;
  bool _dragDisabled = false;
  // Set by a drag start that was not refused, so a refused start never ends in a drop.
  bool _dragging = false;
  int _activeCollisions = 0;
  std::unordered_map<SpriteRenderer*, Color> _spriteColors;
  std::unordered_map<SpriteRenderer*, Color> _spriteDefaultColors;
  rx::CompositeDisposable _compositeDisposable;
  GestureSubscription _began = 0;
  GestureSubscription _changed = 0;
  GestureSubscription _ended = 0;
  GestureSubscription _cancelled = 0;
  GestureSubscription _tapped = 0;
};

}  // namespace bw
