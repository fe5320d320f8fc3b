#pragma once

#include "level-play/EDraggableType.h"
#include "pieces/PieceGestures.h"
#include "platform/di/Id.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class Camera;
class ComponentRegistry;
class DraggableSpawner;
class GameManager;
class GameObject;
class RectTransform;
class ScreenTransformGesture;
class Text;
class TutorialDraggableItem;
class UiImage;

/// The tray entry of level "1". A drag from it makes a fresh copy of `_tutorialItem` (no pool)
/// and carries it `kCarryLift` above the finger; a free drop leaves it on the board and tells
/// the tutorial, an occupied drop destroys the copy and lights the entry again. Touching the
/// entry never closes the rotation handle.
///
/// `_tutorialItem` must be an inactive object of the scene carrying `TutorialDraggableItem`.
/// The object needs a `ScreenTransformGesture`.
class TutorialDraggableUIItem : public Component {
 public:
  static constexpr float kCarryLift = 0.45f;
  static constexpr float kDimmedAlpha = 0.25f;

  GameObject* _tutorialItem = nullptr;
  EDraggableType _draggableType = EDraggableType::Rect;
  UiImage* _itemAvailableImage = nullptr;
  Text* _itemText = nullptr;
  bool _reverseDirection = false;
  float _scale = 1.0f;

  /// The registry is what copies the piece's template; the spawner is taken but not used.
  void Inject(DraggableSpawner& draggableSpawner, GameManager& gameManager,
              di::Id<"OverlapPanel", RectTransform> overlapPanel, ComponentRegistry& registry);

  bool ItemAvailable() const { return _itemAvailable; }
  TutorialDraggableItem* SpawnedItem() const { return _spawnedItem; }

  static void Describe(ComponentType<TutorialDraggableUIItem>& type);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleTransformStarted();
  void HandleTransform();
  void HandleTransformCompleted();
  void SetEntryAlpha(float alpha);

  ScreenTransformGesture* _screenTransformGesture = nullptr;
  TutorialDraggableItem* _spawnedItem = nullptr;
  DraggableSpawner* _draggableSpawner = nullptr;
  GameManager* _gameManager = nullptr;
  rx::CompositeDisposable _compositeDisposable;
  Camera* _mainCamera = nullptr;
  RectTransform* _overlapPanel = nullptr;
  ComponentRegistry* _registry = nullptr;
  bool _itemAvailable = true;
  bool _ballIsMoving = false;
  bool _itemValuesSet = false;
  bool _carrying = false;
  PieceGestures _gestures;
};

}  // namespace bw
