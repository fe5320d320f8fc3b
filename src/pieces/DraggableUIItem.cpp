/*
 * Runs one drag from the tray: the start gets a piece and lifts it, each move puts it above the
 * finger, and the end leaves it on the board or takes it back. `_itemAvailable` says whether a
 * drag may get a piece, and `_carrying` keeps the move and end handlers from acting on a drag that
 * got none. `_ballIsMoving` follows the game manager's signals while the entry is enabled and
 * stops starts and moves. `Inject` must come before `OnEnable`, or those signals are never
 * subscribed to.
 */
#include "pieces/DraggableUIItem.h"

#include "level-play/GameManager.h"
#include "persistence/GamePrefs.h"
#include "pieces/DraggableItem.h"
#include "pieces/DraggableSpawner.h"
#include "pieces/PieceOverlap.h"
#include "pieces/RotationSystemManager.h"
#include "platform/core/Log.h"
#include "platform/core/Quoted.h"
#include "platform/di/SignalBus.h"
#include "platform/input/ScreenTransformGesture.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/GameCenterManager.h"

namespace bw {

void DraggableUIItem::Describe(ComponentType<DraggableUIItem>& type) {
  type.Field("_pieceTemplate", &DraggableUIItem::_pieceTemplate)
      .Field("_draggableType", &DraggableUIItem::_draggableType)
      .Field("_itemAvailableImage", &DraggableUIItem::_itemAvailableImage)
      .Field("_itemText", &DraggableUIItem::_itemText)
      .Field("_reverseDirection", &DraggableUIItem::_reverseDirection)
      .Field("_scale", &DraggableUIItem::_scale);
}

void DraggableUIItem::Inject(DraggableSpawner& draggableSpawner, GameManager& gameManager,
                             di::Id<"OverlapPanel", RectTransform> overlapPanel,
                             di::Optional<RotationSystemManager> rotationSystemManager,
                             GameCenterManager& gameCenterManager, di::SignalBus& signalBus,
                             ComponentRegistry& registry) {
  _draggableSpawner = &draggableSpawner;
  _gameManager = &gameManager;
  _overlapPanel = overlapPanel;
  _rotationSystemManager = rotationSystemManager;
  _gameCenterManager = &gameCenterManager;
  _signalBus = &signalBus;
  _registry = &registry;
}

void DraggableUIItem::Awake() {
  _screenTransformGesture = GetComponent<ScreenTransformGesture>();
  _mainCamera = Camera::Main(*GetScene());
}

void DraggableUIItem::OnEnable() {
  // The position the carry passes along is dropped, as `HandleTransform` reads the gesture's
  // current one itself.
  _gestures.BindCarry(GetGameObject(),
                      {[this] { HandleTransformStarted(); }, [this](Vec2) { HandleTransform(); },
                       [this] { HandleTransformCompleted(); }, [this] { HandleTap(); }});
  // `OnDisable` disposed the previous set, so each enabling collects its subscriptions in a new
  // one.
  _compositeDisposable = rx::CompositeDisposable();
  if (_gameManager) {
    _gameManager->OnBallLaunched().Subscribe([this] { _ballIsMoving = true; }).AddTo(_compositeDisposable);
    _gameManager->OnObstacleHit().Subscribe([this] { _ballIsMoving = false; }).AddTo(_compositeDisposable);
  }
}

void DraggableUIItem::OnDisable() {
  _gestures.Unbind();
  _compositeDisposable.Dispose();
}

void DraggableUIItem::CloseRotation() {
  if (_rotationSystemManager && Rules().EntryTouchClosesHandle()) _rotationSystemManager->CloseRotation();
}

void DraggableUIItem::SetEntryAlpha(float alpha) {
  if (!_itemAvailableImage) return;
  Color color = _itemAvailableImage->color;
  color.a = alpha;
  _itemAvailableImage->color = color;
  // The label takes the image's whole colour, not just the alpha. Without an image it is left
  // alone too.
  if (_itemText) _itemText->color = color;
}

void DraggableUIItem::HandleTransformStarted() {
  // Comes before the checks, so touching a spent entry, or one held back by the running ball,
  // still closes the handle.
  CloseRotation();
  if (!_itemAvailable || _ballIsMoving) return;
  // Copying needs both the registry and the scene. Checked ahead of the haptic, so a drag that
  // cannot make a piece gives no feedback.
  if (_pieceTemplate && (!_registry || !GetScene())) return;
  GamePrefs::Haptic(*this, EHapticPreset::SoftImpact);
  _spawnedItem = _pieceTemplate ? CopyTemplate() : &_draggableSpawner->SpawnDraggable(_draggableType);
  // Only `CopyTemplate` can give null. `_carrying` is still false then, so the rest of this drag
  // is ignored and the entry stays available and lit.
  if (!_spawnedItem) return;
  _carrying = true;
  _spawnedItem->EnableItem(false);
  // Read before `SetEntryAlpha` dims the image below; afterwards the piece would take on the
  // dimmed alpha as well.
  if (_itemAvailableImage) _spawnedItem->SetColor(_itemAvailableImage->color);
  Transform& piece = _spawnedItem->GetTransform();
  piece.SetPosition(piece.Position() + Vec2{0.0f, Rules().CarryLift()});
  if (!_itemValuesSet) {
    DressPiece(*_spawnedItem);
    _itemValuesSet = true;
  }
  SetEntryAlpha(kDimmedAlpha);
}

DraggableItem* DraggableUIItem::CopyTemplate() {
  GameObject& copy = GetScene()->Adopt(Instantiate(*_pieceTemplate, *_registry));
  auto* piece = copy.GetComponent<DraggableItem>();
  if (!piece) {
    Log::Error(GetGameObject().Path() + "/DraggableUIItem: the piece template " +
               Quoted(_pieceTemplate->Path()) + " has no DraggableItem");
    // The scene has already adopted the copy, so returning without this would leave a useless
    // object in it.
    GameObject::Destroy(copy);
    return nullptr;
  }
  // The copy is inactive like its template until `SetActive` below, which leaves time to hand over
  // the rules before the piece starts.
  piece->SetPolicy(_policy);
  copy.SetActive(true);
  return piece;
}

void DraggableUIItem::DressPiece(DraggableItem& piece) const {
  Transform& transform = piece.GetTransform();
  // Multiplies the scale the piece already has, so a repeat compounds: with `_scale` 0.5, a scale
  // of 1 becomes 0.5, then 0.25.
  transform.SetLocalScale(transform.LocalScale() * _scale);
  if (_reverseDirection) piece.Reverse();
}

void DraggableUIItem::HandleTransform() {
  if (!_carrying || _ballIsMoving || !_mainCamera) return;
  Vec2 world = _mainCamera->ScreenToWorldPoint(_screenTransformGesture->ScreenPosition());
  // Sets the place outright instead of adding up moves, so no error builds up. With a lift of 1, a
  // finger at world (2, 3) puts the piece at (2, 4).
  _spawnedItem->GetTransform().SetPosition({world.x, world.y + Rules().CarryLift()});
}

void DraggableUIItem::HandleTransformCompleted() {
  if (!_carrying) return;
  if (_ballIsMoving) {
    // The ball took the board mid-carry: the carry is over, whatever happens to the piece.
    _carrying = false;
    return;
  }
  _carrying = false;
  GamePrefs::Haptic(*this, EHapticPreset::SoftImpact);
  // Asked while the piece is still lifted, because placing it switches its overlap area off.
  if (!_spawnedItem->OverlapsItem()) {
    _itemAvailable = false;
    _spawnedItem->EnableItem(true);
    _spawnedItem->PlayPlaceSound();
    Policy().PieceDropped(*_spawnedItem);
    return;
  }
  if (_pieceTemplate) {
    // A copy is not kept for the next drag: that one makes its own.
    GameObject::Destroy(_spawnedItem->GetGameObject());
    // Keeps `SpawnedItem()` from returning a piece that has been destroyed.
    _spawnedItem = nullptr;
  } else {
    _spawnedItem->Dispose();
  }
  _itemAvailable = true;
  SetEntryAlpha(1.0f);
  PieceOverlap::ShowNoticeOnce(*this, _overlapPanel);
}

void DraggableUIItem::HandleTap() { CloseRotation(); }

}  // namespace bw
