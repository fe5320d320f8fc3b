/*
 * Lets the player drag and tap an item in the guided level, and tells the tutorial about it.
 * OnEnable finds the scene's managers and binds the gestures; Start then subscribes to overlap and
 * ball events using what was found. A drag runs from HandleTransformStarted through
 * HandleTransform to HandleTransformCompleted, with _dragging linking the three. During the drag
 * the item's behaviour is off and its overlap area is on, and a drop onto another item sends it
 * back to where it started.
 */
#include "tutorial/TutorialDraggableItem.h"

#include "elements/CollisionDetection.h"
#include "elements/IBehavioural.h"
#include "elements/IReversable.h"
#include "level-play/GameManager.h"
#include "persistence/GamePrefs.h"
#include "platform/audio/AudioClipField.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "tutorial/SceneSearch.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialRotationSystemManager.h"

namespace bw {

void TutorialDraggableItem::Describe(ComponentType<TutorialDraggableItem>& type) {
  type.Field("_interactionCollider", &TutorialDraggableItem::_interactionCollider)
      .Field("_collisionDetection", &TutorialDraggableItem::_collisionDetection)
      .Field("_spriteRenderers", &TutorialDraggableItem::_spriteRenderers)
      .Field("placeSound", &TutorialDraggableItem::placeSound);
}

void TutorialDraggableItem::OnEnable() {
  _gameManager = FindInScene<GameManager>(GetScene());
  _tutorialManager = FindInScene<TutorialManager>(GetScene());
  _tutorialRotationSystem = FindInScene<TutorialRotationSystemManager>(GetScene());
  std::vector<Component*> components;
  GetGameObject().GetComponents<Component>(components);
  _behaviouralScript = nullptr;
  _reversableScript = nullptr;
  // The first component implementing each interface is kept, and one component may serve as both.
  // The pointers are reset beforehand so that enabling again does not keep old results.
  for (Component* c : components) {
    if (!_behaviouralScript) _behaviouralScript = dynamic_cast<IBehavioural*>(c);
    if (!_reversableScript) _reversableScript = dynamic_cast<IReversable*>(c);
  }
  _gestures.Bind(GetGameObject(),
                 {[this] { HandleTransformStarted(); }, [this](Vec2 delta) { HandleTransform(delta); },
                  [this] { HandleTransformCompleted(); }, [this] { HandleTap(); }});
}

// Counterpart of the Bind in OnEnable, so a disabled item does not react to gestures.
void TutorialDraggableItem::OnDisable() { _gestures.Unbind(); }

void TutorialDraggableItem::Start() {
  _compositeDisposable = rx::CompositeDisposable();
  if (_tutorialManager) _tutorialManager->SetTutorialItem(this);
  if (_collisionDetection) {
    _collisionDetection->OnTriggerEnter()
        .Subscribe([this](Collider2D* other) { _overlap.Enter(other, GetTransform()); })
        .AddTo(_compositeDisposable);
    _collisionDetection->OnTriggerExit()
        .Subscribe([this](Collider2D* other) { _overlap.Exit(other, GetTransform()); })
        .AddTo(_compositeDisposable);
  }
  if (_gameManager) {
    // From launch until the obstacle hit, the gesture handlers return early, so the item cannot be
    // moved or opened under a moving ball.
    _gameManager->OnBallLaunched().Subscribe([this] { _ballIsMoving = true; }).AddTo(_compositeDisposable);
    _gameManager->OnObstacleHit().Subscribe([this] { _ballIsMoving = false; }).AddTo(_compositeDisposable);
  }
  _overlap.RememberColors();
}

void TutorialDraggableItem::OnDestroy() {
  // Clears the registration only if it still points to this item; another item may have registered
  // since.
  if (_tutorialManager && _tutorialManager->TutorialItem() == this)
    _tutorialManager->SetTutorialItem(nullptr);
  _ballIsMoving = false;
  _dragDisabled = false;
  _dragging = false;
  _startingPosition = {};
  _overlap.End();
  _compositeDisposable.Dispose();
}

void TutorialDraggableItem::EnableItem(bool enable) {
  // The overlap area works opposite to the rest: it is active only while the item is disabled,
  // which is during a drag.
  if (_collisionDetection) _collisionDetection->GetGameObject().SetActive(!enable);
  // A switched-off overlap area hears no more exits, yet nothing overlaps it any longer.
  if (enable) _overlap.Clear();
  if (_interactionCollider) _interactionCollider->SetEnabled(enable);
  if (_behaviouralScript) {
    if (enable) {
      _behaviouralScript->EnableItemBehaviour();
    } else {
      _behaviouralScript->DisableItemBehaviour();
    }
  }
}

void TutorialDraggableItem::SetColor(Color color) { _overlap.Tint(color); }

void TutorialDraggableItem::Reverse() {
  if (_reversableScript) _reversableScript->Reverse();
}

void TutorialDraggableItem::NotifyTutorial() {
  if (_tutorialManager) _tutorialManager->ItemPlaced();
}

void TutorialDraggableItem::HandleTransformStarted() {
  if (_ballIsMoving || _dragDisabled) return;
  _dragging = true;
  GamePrefs::Haptic(*this, EHapticPreset::SoftImpact);
  // Recorded before the lift is added, so a rejected drop returns to the true origin. An item at
  // (2, 3) is shown at (2, 3 + kDragLift) and goes back to (2, 3).
  _startingPosition = GetTransform().Position();
  GetTransform().SetPosition(_startingPosition + Vec2{0.0f, kDragLift});
  EnableItem(false);
}

void TutorialDraggableItem::HandleTransform(Vec2 worldDelta) {
  // The _dragging check ignores moves whose start was refused, for example because the ball was
  // moving at the time.
  if (_ballIsMoving || _dragDisabled || !_dragging) return;
  GetTransform().SetPosition(GetTransform().Position() + worldDelta);
}

void TutorialDraggableItem::HandleTransformCompleted() {
  if (_ballIsMoving || _dragDisabled || !_dragging) return;
  _dragging = false;
  GamePrefs::Haptic(*this, EHapticPreset::SoftImpact);
  // Must be asked before EnableItem(true), which clears the recorded overlaps and switches their
  // area off.
  if (OverlapsItem()) {
    GetTransform().SetPosition(_startingPosition);
  } else {
    PlayPlaceSound();
  }
  EnableItem(true);
  NotifyTutorial();
}

void TutorialDraggableItem::PlayPlaceSound() const { GamePrefs::Sound(*this, placeSound); }

void TutorialDraggableItem::HandleTap() {
  // Unlike dragging, a tap is not blocked by _dragDisabled; only the moving ball stops it.
  if (_ballIsMoving) return;
  GamePrefs::Haptic(*this, EHapticPreset::LightImpact);
  if (_tutorialRotationSystem) _tutorialRotationSystem->OpenRotation(this);
}

}  // namespace bw
