#include "tutorial/TutorialDraggableItem.h"

#include "elements/CollisionDetection.h"
#include "elements/IBehavioural.h"
#include "elements/IReversable.h"
#include "level-play/GameManager.h"
#include "level-play/GamePrefs.h"
#include "pieces/DraggableItem.h"
#include "platform/audio/AudioClipField.h"
#include "platform/input/TapGesture.h"
#include "platform/input/TransformGesture.h"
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
  for (Component* c : components) {
    if (!_behaviouralScript) _behaviouralScript = dynamic_cast<IBehavioural*>(c);
    if (!_reversableScript) _reversableScript = dynamic_cast<IReversable*>(c);
  }
  _transformGesture = GetComponent<TransformGesture>();
  _tapGesture = GetComponent<TapGesture>();
  if (_transformGesture) {
    _began = _transformGesture->Began.Subscribe([this](const WorldDragEvent&) { HandleTransformStarted(); });
    _changed = _transformGesture->Changed.Subscribe(
        [this](const WorldDragEvent& e) { HandleTransform(e.worldDelta); });
    _ended =
        _transformGesture->Ended.Subscribe([this](const WorldDragEvent&) { HandleTransformCompleted(); });
    _cancelled =
        _transformGesture->Cancelled.Subscribe([this](const WorldDragEvent&) { HandleTransformCompleted(); });
  }
  if (_tapGesture) _tapped = _tapGesture->Tapped.Subscribe([this](const TapEvent&) { HandleTap(); });
}

void TutorialDraggableItem::OnDisable() {
  if (_transformGesture) {
    _transformGesture->Began.Unsubscribe(_began);
    _transformGesture->Changed.Unsubscribe(_changed);
    _transformGesture->Ended.Unsubscribe(_ended);
    _transformGesture->Cancelled.Unsubscribe(_cancelled);
  }
  if (_tapGesture) _tapGesture->Tapped.Unsubscribe(_tapped);
  _began = _changed = _ended = _cancelled = _tapped = 0;
}

void TutorialDraggableItem::Start() {
  _compositeDisposable = rx::CompositeDisposable();
  if (_tutorialManager) _tutorialManager->SetTutorialItem(this);
  if (_collisionDetection) {
    _collisionDetection->OnTriggerEnter()
        .Subscribe([this](Collider2D* other) { HandleCollisionEnter(other); })
        .AddTo(_compositeDisposable);
    _collisionDetection->OnTriggerExit()
        .Subscribe([this](Collider2D* other) { HandleCollisionExit(other); })
        .AddTo(_compositeDisposable);
  }
  if (_gameManager) {
    _gameManager->OnBallLaunched().Subscribe([this] { _ballIsMoving = true; }).AddTo(_compositeDisposable);
    _gameManager->OnObstacleHit().Subscribe([this] { _ballIsMoving = false; }).AddTo(_compositeDisposable);
  }
  for (SpriteRenderer* renderer : _spriteRenderers) {
    // The tray tints the piece before its first frame; the look to go back to is the template's.
    if (renderer && !_spriteDefaultColors.contains(renderer))
      _spriteDefaultColors[renderer] = renderer->color;
  }
}

void TutorialDraggableItem::OnDestroy() {
  if (_tutorialManager && _tutorialManager->TutorialItem() == this)
    _tutorialManager->SetTutorialItem(nullptr);
  _activeCollisions = 0;
  _ballIsMoving = false;
  _dragDisabled = false;
  _dragging = false;
  _startingPosition = {};
  for (SpriteRenderer* renderer : _spriteRenderers) {
    auto it = _spriteDefaultColors.find(renderer);
    if (renderer && it != _spriteDefaultColors.end()) renderer->color = it->second;
  }
  _spriteColors.clear();
  _spriteDefaultColors.clear();
  _compositeDisposable.Dispose();
}

void TutorialDraggableItem::EnableItem(bool enable) {
  if (_collisionDetection) _collisionDetection->GetGameObject().SetActive(!enable);
  // A switched-off overlap area hears no more exits, yet nothing overlaps it any longer.
  if (enable && _activeCollisions > 0) {
    _activeCollisions = 0;
    RestoreTint();
  }
  if (_interactionCollider) _interactionCollider->SetEnabled(enable);
  if (_behaviouralScript) {
    if (enable) {
      _behaviouralScript->EnableItemBehaviour();
    } else {
      _behaviouralScript->DisableItemBehaviour();
    }
  }
}

void TutorialDraggableItem::SetColor(Color color) {
  for (SpriteRenderer* renderer : _spriteRenderers) {
    if (!renderer) continue;
    if (!_spriteDefaultColors.contains(renderer)) _spriteDefaultColors[renderer] = renderer->color;
    renderer->color = color * renderer->color;
    _spriteColors[renderer] = renderer->color;
  }
}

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
  _startingPosition = GetTransform().Position();
  GetTransform().SetPosition(_startingPosition + Vec2{0.0f, kDragLift});
  EnableItem(false);
}

void TutorialDraggableItem::HandleTransform(Vec2 worldDelta) {
  if (_ballIsMoving || _dragDisabled || !_dragging) return;
  GetTransform().SetPosition(GetTransform().Position() + worldDelta);
}

void TutorialDraggableItem::HandleTransformCompleted() {
  if (_ballIsMoving || _dragDisabled || !_dragging) return;
  _dragging = false;
  GamePrefs::Haptic(*this, EHapticPreset::SoftImpact);
  if (_activeCollisions >= 1) {
    GetTransform().SetPosition(_startingPosition);
  } else {
    PlayPlaceSound();
  }
  EnableItem(true);
  NotifyTutorial();
}

void TutorialDraggableItem::PlayPlaceSound() const { GamePrefs::Sound(*this, placeSound); }

void TutorialDraggableItem::HandleTap() {
  if (_ballIsMoving) return;
  GamePrefs::Haptic(*this, EHapticPreset::LightImpact);
  if (_tutorialRotationSystem) _tutorialRotationSystem->OpenRotation(this);
}

void TutorialDraggableItem::HandleCollisionEnter(Collider2D* other) {
  if (DraggableItem::Ignored(other, GetTransform())) return;
  ++_activeCollisions;
  for (SpriteRenderer* renderer : _spriteRenderers) {
    if (renderer) renderer->color = Color::Red();
  }
}

void TutorialDraggableItem::HandleCollisionExit(Collider2D* other) {
  if (DraggableItem::Ignored(other, GetTransform()) || _activeCollisions == 0) return;
  if (--_activeCollisions == 0) RestoreTint();
}

void TutorialDraggableItem::RestoreTint() {
  for (SpriteRenderer* renderer : _spriteRenderers) {
    auto it = _spriteColors.find(renderer);
    if (renderer && it != _spriteColors.end()) renderer->color = it->second;
  }
}

}  // namespace bw
