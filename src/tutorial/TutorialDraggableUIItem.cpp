/*
 * Carries a new piece from the tray to the board in one drag. The start handler spawns the copy
 * and dims the entry, the move handler keeps the piece above the finger, and the completion
 * handler keeps or destroys it. `_carrying` ties the three together: it is set once a usable copy
 * exists, so after a refused start the other two do nothing. `_ballIsMoving`, fed by the game
 * manager's signals, refuses a start and stops the piece from following the finger.
 */
#include "tutorial/TutorialDraggableUIItem.h"

#include "level-play/GameManager.h"
#include "persistence/GamePrefs.h"
#include "pieces/DraggableSpawner.h"
#include "pieces/PieceOverlap.h"
#include "platform/input/ScreenTransformGesture.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "tutorial/TutorialDraggableItem.h"

namespace bw {

void TutorialDraggableUIItem::Describe(ComponentType<TutorialDraggableUIItem>& type) {
  type.Field("_tutorialItem", &TutorialDraggableUIItem::_tutorialItem)
      .Field("_draggableType", &TutorialDraggableUIItem::_draggableType)
      .Field("_itemAvailableImage", &TutorialDraggableUIItem::_itemAvailableImage)
      .Field("_itemText", &TutorialDraggableUIItem::_itemText)
      .Field("_reverseDirection", &TutorialDraggableUIItem::_reverseDirection)
      .Field("_scale", &TutorialDraggableUIItem::_scale);
}

// Has to run before `OnEnable`, which subscribes to the ball signals only if the game manager is
// already set.
void TutorialDraggableUIItem::Inject(DraggableSpawner& draggableSpawner, GameManager& gameManager,
                                     di::Id<"OverlapPanel", RectTransform> overlapPanel,
                                     ComponentRegistry& registry) {
  _draggableSpawner = &draggableSpawner;
  _gameManager = &gameManager;
  _overlapPanel = overlapPanel;
  _registry = &registry;
}

void TutorialDraggableUIItem::Awake() {
  _screenTransformGesture = GetComponent<ScreenTransformGesture>();
  _mainCamera = Camera::Main(*GetScene());
}

void TutorialDraggableUIItem::OnEnable() {
  _gestures.BindCarry(GetGameObject(), {[this] { HandleTransformStarted(); },
                                        [this](Vec2) { HandleTransform(); },
                                        [this] { HandleTransformCompleted(); },
                                        {}});
  // `OnDisable` disposes of the old group, so each enabling collects its subscriptions in a new
  // one.
  _compositeDisposable = rx::CompositeDisposable();
  if (_gameManager) {
    _gameManager->OnBallLaunched().Subscribe([this] { _ballIsMoving = true; }).AddTo(_compositeDisposable);
    _gameManager->OnObstacleHit().Subscribe([this] { _ballIsMoving = false; }).AddTo(_compositeDisposable);
  }
}

void TutorialDraggableUIItem::OnDisable() {
  _gestures.Unbind();
  _compositeDisposable.Dispose();
}

// The text takes the image's whole colour, not just its alpha. Without an image neither of them
// changes.
void TutorialDraggableUIItem::SetEntryAlpha(float alpha) {
  if (!_itemAvailableImage) return;
  Color color = _itemAvailableImage->color;
  color.a = alpha;
  _itemAvailableImage->color = color;
  if (_itemText) _itemText->color = color;
}

void TutorialDraggableUIItem::HandleTransformStarted() {
  // `_itemAvailable` stays true during the carry and turns false on a free drop, so an entry whose
  // piece is placed spawns no second one.
  if (!_itemAvailable || _ballIsMoving || !_tutorialItem || !_registry || !GetScene()) return;
  GamePrefs::Haptic(*this, EHapticPreset::SoftImpact);
  // The copy joins the scene before it is activated, because the piece looks up its managers there
  // when it is enabled.
  GameObject& copy = GetScene()->Adopt(Instantiate(*_tutorialItem, *_registry));
  copy.SetActive(true);
  _spawnedItem = copy.GetComponent<TutorialDraggableItem>();
  if (!_spawnedItem) {
    Log::Error("The tutorial tray entry's piece template has no TutorialDraggableItem");
    GameObject::Destroy(copy);
    return;
  }
  _carrying = true;
  _spawnedItem->EnableItem(false);
  // Read before `SetEntryAlpha` dims the image below; in the other order the piece would be tinted
  // with the dimmed alpha of 0.25.
  if (_itemAvailableImage) _spawnedItem->SetColor(_itemAvailableImage->color);
  Transform& piece = _spawnedItem->GetTransform();
  piece.SetPosition(piece.Position() + Vec2{0.0f, kCarryLift});
  if (!_itemValuesSet) {
    piece.SetLocalScale(piece.LocalScale() * _scale);
    if (_reverseDirection) _spawnedItem->Reverse();
    _itemValuesSet = true;
  }
  SetEntryAlpha(kDimmedAlpha);
}

void TutorialDraggableUIItem::HandleTransform() {
  if (!_carrying || _ballIsMoving || !_mainCamera) return;
  // Computed afresh from the finger's position rather than summed from deltas, so no error builds
  // up: a finger at world (1, 2) puts the piece at (1, 2.45).
  Vec2 world = _mainCamera->ScreenToWorldPoint(_screenTransformGesture->ScreenPosition());
  _spawnedItem->GetTransform().SetPosition({world.x, world.y + kCarryLift});
}

void TutorialDraggableUIItem::HandleTransformCompleted() {
  if (!_carrying) return;
  _carrying = false;
  if (_ballIsMoving) return;
  GamePrefs::Haptic(*this, EHapticPreset::SoftImpact);
  if (!_spawnedItem->OverlapsItem()) {
    // The entry stays dimmed from here on, since its piece is now on the board.
    _itemAvailable = false;
    _spawnedItem->EnableItem(true);
    _spawnedItem->PlayPlaceSound();
    _spawnedItem->NotifyTutorial();
    return;
  }
  GameObject::Destroy(_spawnedItem->GetGameObject());
  // Cleared so that `SpawnedItem()` does not hand out the destroyed piece; the entry can then be
  // dragged from again.
  _spawnedItem = nullptr;
  _itemAvailable = true;
  SetEntryAlpha(1.0f);
  PieceOverlap::ShowNoticeOnce(*this, _overlapPanel);
}

}  // namespace bw
