#pragma once

#include "level-play/EDraggableType.h"
#include "level-play/ITrayEntry.h"
#include "pieces/PieceGestures.h"
#include "pieces/PiecePolicy.h"
#include "platform/di/Id.h"
#include "platform/di/Optional.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class Camera;
class ComponentRegistry;
class DraggableItem;
class DraggableSpawner;
class GameCenterManager;
class GameManager;
class GameObject;
class RectTransform;
class RotationSystemManager;
class ScreenTransformGesture;
class Text;
class UiImage;
namespace di {
class SignalBus;
}

/// One entry of the tray: offers one piece of one kind. A drag from it spawns the piece,
/// tints it with the entry image's colour and carries it `kCarryLift` above the finger; a
/// drop on a free place leaves it on the board and the entry spent (alpha 0.25), an
/// overlapping drop gives it back and lights the entry again. Any touch on the entry closes
/// the rotation handle. While the ball runs the entry hands out nothing.
///
/// With `_pieceTemplate` set the entry makes a fresh copy of that object for every drag
/// instead of taking a pooled piece, destroys it on an overlapping drop, and hands it its own
/// rules (`SetPolicy`): the lesson of level "1" brings its plank this way.
///
/// The object must carry a `ScreenTransformGesture` (and a `TapGesture` for taps to close
/// the handle); the scene sets the kind, the image and the label. The code never changes the
/// label's text.
class DraggableUIItem : public Component, public ITrayEntry {
 public:
  /// How far above the finger a piece rides, by the board's rules.
  static constexpr float kCarryLift = PiecePolicy::kBoardCarryLift;
  static constexpr float kDimmedAlpha = 0.25f;

  /// An inactive object of the scene carrying a `DraggableItem`, or null: pooled pieces.
  GameObject* _pieceTemplate = nullptr;
  EDraggableType _draggableType = EDraggableType::Rect;
  UiImage* _itemAvailableImage = nullptr;
  Text* _itemText = nullptr;
  bool _reverseDirection = false;
  float _scale = 1.0f;

  /// Gives a piece fresh from its pool the size and the side this entry hands pieces out with
  /// (scaled by `_scale`, mirrored when `_reverseDirection`). Once per piece: pieces keep both.
  void DressPiece(DraggableItem& piece) const;

  void Inject(DraggableSpawner& draggableSpawner, GameManager& gameManager,
              di::Id<"OverlapPanel", RectTransform> overlapPanel,
              di::Optional<RotationSystemManager> rotationSystemManager, GameCenterManager& gameCenterManager,
              di::SignalBus& signalBus, ComponentRegistry& registry);
  /// The rules of this entry and of the pieces it makes from its template; null: the board's.
  void SetPolicy(PiecePolicy* policy) { _policy = policy; }
  const PiecePolicy& Rules() const { return _policy ? *_policy : _boardRules; }

  bool ItemAvailable() const override { return _itemAvailable; }
  EDraggableType PieceKind() const override { return _draggableType; }
  /// The piece this entry spawned last, or null.
  DraggableItem* SpawnedItem() const { return _spawnedItem; }

  static void Describe(ComponentType<DraggableUIItem>& type);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  PiecePolicy& Policy() { return _policy ? *_policy : _boardRules; }
  void HandleTransformStarted();
  void HandleTransform();
  void HandleTransformCompleted();
  void HandleTap();
  void CloseRotation();
  void SetEntryAlpha(float alpha);
  /// A copy of `_pieceTemplate` placed in the scene and started, or null (logged).
  DraggableItem* CopyTemplate();

  ScreenTransformGesture* _screenTransformGesture = nullptr;
  DraggableItem* _spawnedItem = nullptr;
  DraggableSpawner* _draggableSpawner = nullptr;
  GameManager* _gameManager = nullptr;
  rx::CompositeDisposable _compositeDisposable;
  Camera* _mainCamera = nullptr;
  RectTransform* _overlapPanel = nullptr;
  RotationSystemManager* _rotationSystemManager = nullptr;
  GameCenterManager* _gameCenterManager = nullptr;
  di::SignalBus* _signalBus = nullptr;
  ComponentRegistry* _registry = nullptr;
  PiecePolicy* _policy = nullptr;
  PiecePolicy _boardRules;
  bool _itemAvailable = true;
  bool _ballIsMoving = false;
  bool _itemValuesSet = false;
  // True from a drag start that spawned a piece to the end of that drag.
  bool _carrying = false;
  PieceGestures _gestures;
};

}  // namespace bw
