/*
 * Runs one placeable piece: its life in or out of a pool, its dragging, and its return to place
 * after a failed run. Begin and End frame each period of use, called from the pool hooks for
 * pooled pieces and from Start and OnDestroy for others. Begin subscribes to overlap and ball
 * events, whose results (_overlap and _ballIsMoving) decide what the gesture handlers may do. A
 * drag lifts the piece, follows the finger and, at the end, keeps the new place or goes back to
 * the old one.
 */
#include "pieces/DraggableItem.h"

#include "elements/CollisionDetection.h"
#include "elements/IBehavioural.h"
#include "elements/IReversable.h"
#include "level-play/GameManager.h"
#include "level-play/Signals.h"
#include "persistence/GamePrefs.h"
#include "platform/audio/AudioClipField.h"
#include "platform/di/SignalBus.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace bw {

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
  // The first component found for each interface is kept, and one component may serve as both.
  // Either can stay null, which the later calls check.
  for (Component* c : components) {
    if (!_behaviouralScript) _behaviouralScript = dynamic_cast<IBehavioural*>(c);
    if (!_reversableScript) _reversableScript = dynamic_cast<IReversable*>(c);
  }
}

void DraggableItem::OnEnable() {
  _gestures.Bind(GetGameObject(),
                 {[this] { HandleTransformStarted(); }, [this](Vec2 delta) { HandleTransform(delta); },
                  [this] { HandleTransformCompleted(); }, [this] { HandleTap(); }});
}

void DraggableItem::OnDisable() { _gestures.Unbind(); }

void DraggableItem::Start() {
  // A pooled piece already had its Begin in OnSpawned; a second one here would report it to the
  // policy twice.
  if (_pool) return;
  _begunAtStart = true;
  Begin();
}

void DraggableItem::OnDestroy() {
  // Ends only what Start began; for pooled pieces End belongs to OnDespawned.
  if (_begunAtStart) End();
}

void DraggableItem::OnSpawned(di::IMemoryPool& pool) {
  _pool = &pool;
  Begin();
}

void DraggableItem::OnDespawned() {
  // With the pool forgotten, a later Dispose does nothing and cannot return the piece twice.
  _pool = nullptr;
  End();
}

void DraggableItem::Begin() {
  // End disposed of the previous container, so each use starts with a fresh one.
  _compositeDisposable = rx::CompositeDisposable();
  if (_collisionDetection) {
    _collisionDetection->OnTriggerEnter()
        .Subscribe([this](Collider2D* other) { _overlap.Enter(other, GetTransform()); })
        .AddTo(_compositeDisposable);
    _collisionDetection->OnTriggerExit()
        .Subscribe([this](Collider2D* other) { _overlap.Exit(other, GetTransform()); })
        .AddTo(_compositeDisposable);
  }
  // The pose is recorded at launch because a piece may be moved during the run; the obstacle hit
  // below uses it to undo that.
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
  _overlap.RememberColors();
  Policy().PieceStarted(*this);
}

void DraggableItem::End() {
  // The policy is told first, while the piece's state and overlap record are still intact.
  Policy().PieceGone(*this);
  _dragging = false;
  _startingPosition = {};
  _runPosition = {};
  _runRotation = 0.0f;
  _ballIsMoving = false;
  _overlap.End();
  _compositeDisposable.Dispose();
}

void DraggableItem::PutBackWhereTheRunFoundIt() {
  Transform& transform = GetTransform();
  // Compared exactly, so a piece that did not move is left alone, its body's velocities included.
  if (transform.Position() == _runPosition && transform.Rotation() == _runRotation) return;
  transform.SetPosition(_runPosition);
  transform.SetRotation(_runRotation);
  if (auto* body = GetComponent<Rigidbody2D>()) {
    // Without this a body would carry its speed from the run on from the restored place.
    body->SetVelocity({});
    body->SetAngularVelocity(0.0f);
  }
}

void DraggableItem::Dispose() {
  if (_pool) _pool->Despawn(*this);
}

void DraggableItem::EnableItem(bool enable) {
  // The overlap area and the interaction collider work in turns: a piece being dragged has the
  // area on and its own collider off, and a placed one the reverse.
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

void DraggableItem::SetColor(Color color) { _overlap.Tint(color); }

void DraggableItem::PlayPlaceSound() const { GamePrefs::Sound(*this, placeSound); }

void DraggableItem::Reverse() {
  if (_reversableScript) _reversableScript->Reverse();
}

void DraggableItem::HandleTransformStarted() {
  if (_ballIsMoving || !Rules().MayDrag()) return;
  _dragging = true;
  GamePrefs::Haptic(*this, EHapticPreset::SoftImpact);
  // Saved before the lift, so a refused drop returns to the true place. With y at 2 and a lift of
  // 1 the piece is drawn at 3, and a refusal puts it back at 2.
  _startingPosition = GetTransform().Position();
  GetTransform().SetPosition(_startingPosition + Vec2{0.0f, Rules().DragLift()});
  EnableItem(false);
}

void DraggableItem::HandleTransform(Vec2 worldDelta) {
  // The _dragging test ignores the moves of a gesture whose start was refused, even if dragging
  // has become allowed since.
  if (_ballIsMoving || !Rules().MayDrag() || !_dragging) return;
  GetTransform().SetPosition(GetTransform().Position() + worldDelta);
}

void DraggableItem::HandleTransformCompleted() {
  if (_ballIsMoving || !Rules().MayDrag() || !_dragging) return;
  _dragging = false;
  GamePrefs::Haptic(*this, EHapticPreset::SoftImpact);
  // Has to be asked before EnableItem(true) below, which clears the overlap record.
  if (OverlapsItem()) {
    GetTransform().SetPosition(_startingPosition);
    if (Rules().NoticeOnRefusedDrag()) PieceOverlap::ShowNoticeOnce(*this, _overlapPanel);
  } else {
    PlayPlaceSound();
  }
  EnableItem(true);
  // Reported for refused drops too, once the final position is set and the piece is enabled again.
  Policy().PieceDropped(*this);
}

void DraggableItem::HandleTap() {
  // Taps depend only on the ball, not on MayDrag, so a piece that may not be dragged still sends
  // its signal.
  if (_ballIsMoving) return;
  GamePrefs::Haptic(*this, EHapticPreset::LightImpact);
  _signalBus->Fire(DraggableTapped{this});
}

}  // namespace bw
