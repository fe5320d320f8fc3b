#include "pieces/DraggableItem.h"

#include "elements/CollisionDetection.h"
#include "elements/IBehavioural.h"
#include "elements/IReversable.h"
#include "level-play/GameManager.h"
#include "level-play/GamePrefs.h"
#include "level-play/Signals.h"
#include "platform/audio/AudioClipField.h"
#include "platform/di/SignalBus.h"
#include "platform/input/TapGesture.h"
#include "platform/input/TransformGesture.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/RectTransform.h"

namespace bw {

namespace {

// The overlap notice is explained once per installation, whoever triggers it first.
void ShowOverlapNoticeOnce(const Component& from, RectTransform* panel) {
  PlatformServices* services = ServicesOf(from);
  if (!services || !services->Prefs || !panel) return;
  if (services->Prefs->GetInt(GamePrefs::OverlapPanelShown, 0) != 0) return;
  panel->GetGameObject().SetActive(true);
  services->Prefs->SetInt(GamePrefs::OverlapPanelShown, 1);
}

}  // namespace

void DraggableItem::Describe(ComponentType<DraggableItem>& type) {
  type.Field("_interactionCollider", &DraggableItem::_interactionCollider)
      .Field("_collisionDetection", &DraggableItem::_collisionDetection)
      .Field("_spriteRenderers", &DraggableItem::_spriteRenderers)
      .Field("placeSound", &DraggableItem::placeSound);
}

void DraggableItem::Inject(di::SignalBus& signalBus, GameManager& gameManager,
                           di::Id<"OverlapPanel", RectTransform> overlapPanel) {
  _signalBus = &signalBus;
  _gameManager = &gameManager;
  _overlapPanel = overlapPanel;
  std::vector<Component*> components;
  GetGameObject().GetComponents<Component>(components);
  for (Component* c : components) {
    if (!_behaviouralScript) _behaviouralScript = dynamic_cast<IBehavioural*>(c);
    if (!_reversableScript) _reversableScript = dynamic_cast<IReversable*>(c);
  }
}

void DraggableItem::OnEnable() {
  _transformGesture = GetComponent<TransformGesture>();
  _tapGesture = GetComponent<TapGesture>();
  if (_transformGesture) {
    _began = _transformGesture->Began.Subscribe([this](const WorldDragEvent&) { HandleTransformStarted(); });
    _changed = _transformGesture->Changed.Subscribe(
        [this](const WorldDragEvent& e) { HandleTransform(e.worldDelta); });
    _ended =
        _transformGesture->Ended.Subscribe([this](const WorldDragEvent&) { HandleTransformCompleted(); });
    // A drag taken away mid-way must not leave the piece lifted.
    _cancelled =
        _transformGesture->Cancelled.Subscribe([this](const WorldDragEvent&) { HandleTransformCompleted(); });
  }
  if (_tapGesture) _tapped = _tapGesture->Tapped.Subscribe([this](const TapEvent&) { HandleTap(); });
}

void DraggableItem::OnDisable() {
  if (_transformGesture) {
    _transformGesture->Began.Unsubscribe(_began);
    _transformGesture->Changed.Unsubscribe(_changed);
    _transformGesture->Ended.Unsubscribe(_ended);
    _transformGesture->Cancelled.Unsubscribe(_cancelled);
  }
  if (_tapGesture) _tapGesture->Tapped.Unsubscribe(_tapped);
  _began = _changed = _ended = _cancelled = _tapped = 0;
}

void DraggableItem::OnSpawned(di::IMemoryPool& pool) {
  _pool = &pool;
  _compositeDisposable = rx::CompositeDisposable();
  if (_collisionDetection) {
    _collisionDetection->OnTriggerEnter()
        .Subscribe([this](Collider2D* other) { HandleCollisionEnter(other); })
        .AddTo(_compositeDisposable);
    _collisionDetection->OnTriggerExit()
        .Subscribe([this](Collider2D* other) { HandleCollisionExit(other); })
        .AddTo(_compositeDisposable);
  }
  _gameManager->OnBallLaunched()
      .Subscribe([this] {
        _ballIsMoving = true;
        _runPosition = GetTransform().Position();
        _runRotation = GetTransform().Rotation();
      })
      .AddTo(_compositeDisposable);
  _gameManager->OnObstacleHit()
      .Subscribe([this] {
        _ballIsMoving = false;
        PutBackWhereTheRunFoundIt();
      })
      .AddTo(_compositeDisposable);
  for (SpriteRenderer* renderer : _spriteRenderers) {
    if (renderer) _spriteDefaultColors[renderer] = renderer->color;
  }
}

void DraggableItem::OnDespawned() {
  _pool = nullptr;
  _dragging = false;
  _startingPosition = {};
  _runPosition = {};
  _runRotation = 0.0f;
  _activeCollisions = 0;
  _ballIsMoving = false;
  for (SpriteRenderer* renderer : _spriteRenderers) {
    auto it = _spriteDefaultColors.find(renderer);
    if (renderer && it != _spriteDefaultColors.end()) renderer->color = it->second;
  }
  _spriteColors.clear();
  _spriteDefaultColors.clear();
  _compositeDisposable.Dispose();
}

void DraggableItem::PutBackWhereTheRunFoundIt() {
  Transform& transform = GetTransform();
  if (transform.Position() == _runPosition && transform.Rotation() == _runRotation) return;
  transform.SetPosition(_runPosition);
  transform.SetRotation(_runRotation);
  if (auto* body = GetComponent<Rigidbody2D>()) {
    body->SetVelocity({});
    body->SetAngularVelocity(0.0f);
  }
}

void DraggableItem::Dispose() {
  if (_pool) _pool->Despawn(*this);
}

void DraggableItem::EnableItem(bool enable) {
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

void DraggableItem::SetColor(Color color) {
  for (SpriteRenderer* renderer : _spriteRenderers) {
    if (!renderer) continue;
    renderer->color = color * renderer->color;
    _spriteColors[renderer] = renderer->color;
  }
}

void DraggableItem::PlayPlaceSound() const { GamePrefs::Sound(*this, placeSound); }

void DraggableItem::Reverse() {
  if (_reversableScript) _reversableScript->Reverse();
}

void DraggableItem::HandleTransformStarted() {
  if (_ballIsMoving) return;
  _dragging = true;
  GamePrefs::Haptic(*this, EHapticPreset::SoftImpact);
  _startingPosition = GetTransform().Position();
  GetTransform().SetPosition(_startingPosition + Vec2{0.0f, kDragLift});
  EnableItem(false);
}

void DraggableItem::HandleTransform(Vec2 worldDelta) {
  if (_ballIsMoving || !_dragging) return;
  GetTransform().SetPosition(GetTransform().Position() + worldDelta);
}

void DraggableItem::HandleTransformCompleted() {
  if (_ballIsMoving || !_dragging) return;
  _dragging = false;
  GamePrefs::Haptic(*this, EHapticPreset::SoftImpact);
  if (_activeCollisions >= 1) {
    GetTransform().SetPosition(_startingPosition);
    ShowOverlapNoticeOnce(*this, _overlapPanel);
  } else {
    PlayPlaceSound();
  }
  EnableItem(true);
}

void DraggableItem::HandleTap() {
  if (_ballIsMoving) return;
  GamePrefs::Haptic(*this, EHapticPreset::LightImpact);
  _signalBus->Fire(DraggableTapped{this});
}

bool DraggableItem::Ignored(const Collider2D* other, const Transform& piece) {
  if (!other) return true;
  const GameObject& object = other->GetGameObject();
  if (object.CompareTag("Touchable") || object.CompareTag("Hint") ||
      object.CompareTag("IgnoreCollisionDetection"))
    return true;
  // A piece's own parts (the deck of a moving platform, the block of a moving rect) lie inside
  // its overlap area by design.
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (t == &piece) return true;
  return false;
}

void DraggableItem::HandleCollisionEnter(Collider2D* other) {
  if (Ignored(other, GetTransform())) return;
  ++_activeCollisions;
  for (SpriteRenderer* renderer : _spriteRenderers) {
    if (renderer) renderer->color = Color::Red();
  }
}

void DraggableItem::HandleCollisionExit(Collider2D* other) {
  if (Ignored(other, GetTransform()) || _activeCollisions == 0) return;
  if (--_activeCollisions == 0) RestoreTint();
}

void DraggableItem::RestoreTint() {
  for (SpriteRenderer* renderer : _spriteRenderers) {
    auto it = _spriteColors.find(renderer);
    if (renderer && it != _spriteColors.end()) renderer->color = it->second;
  }
}

}  // namespace bw
