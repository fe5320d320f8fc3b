#pragma once

#include "ball/IBallSpawnListener.h"
#include "platform/animation/Animator.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/tween/Tween.h"
#include "tutorial/ETutorialStep.h"
#include "tutorial/TutorialPiecePolicy.h"

namespace bw {

class Collider2D;
class CollisionDetection;
class DraggableItem;
class GameManager;
class GameObject;
class GameStarter;
class RotationSystemManager;
class Text;

/// Walks the player of level "1" through six steps (drag the piece onto the target zone, open
/// the handle, turn to a diagonal, close it, launch, try again). Each step shows one text and
/// one hand gesture and allows only its own actions through the switches of the lesson's rules
/// (`Rules`), which it sets on the scene's tray entries and rotation handle when it wakes; the
/// ball's start taps stay off until `LaunchBall`.
///
/// One per scene, no state kept between loads. Every ball the ball system spawns must be
/// handed to `SetBall`. The scene must set every field; `gameStarter` starts disabled. The
/// lesson's plank is made by its tray entry from a template of the scene.
class TutorialManager : public Component, public IBallSpawnListener {
 public:
  static constexpr int Tap = Animator::StringToHash("Tap");
  static constexpr int Rotate = Animator::StringToHash("Rotate");
  static constexpr int TapBall = Animator::StringToHash("TapBall");
  static constexpr int TapRotation = Animator::StringToHash("TapRotation");

  CollisionDetection* rectCollisionDetection = nullptr;
  GameObject* rotationTutorialRect = nullptr;
  Animator* handAnimator = nullptr;
  GameObject* step1Text = nullptr;
  GameObject* step2Text = nullptr;
  GameObject* step3Text = nullptr;
  GameObject* step4Text = nullptr;
  GameObject* step5Text = nullptr;
  GameObject* step6Text = nullptr;
  GameStarter* gameStarter = nullptr;
  GameObject* rotationImage = nullptr;
  Text* angleText = nullptr;

  void Inject(GameManager& gameManager, RotationSystemManager& rotationSystemManager);

  /// Takes over a freshly spawned ball: its start tap is switched off.
  void SetBall(GameObject& ball) override;
  void ShowNextStep();
  void ItemPlaced();
  void SetTutorialItem(DraggableItem* item) { _tutorialItem = item; }
  void RotationEnabled(bool enable);
  /// Moves on when the piece lies on the target zone; otherwise slides the hand from the piece
  /// to the zone. Nothing outside `DragItem` or before the first drop.
  void CheckIfItemPlacedCorrectly();

  ETutorialStep Step() const { return _tutorialStep; }
  DraggableItem* TutorialItem() const { return _tutorialItem; }
  /// The lesson's rules, with the switches the steps set.
  TutorialPiecePolicy& Rules() { return _rules; }
  bool ItemColliding() const { return _itemColliding; }
  const Tween& HandTween() const { return _handTween; }
  void MarkItemPlaced() { _itemPlaced = true; }

  static void Describe(ComponentType<TutorialManager>& type);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HandleZoneEntered(Collider2D* other);
  void SetHand(int parameter);
  void HideHand();

  ETutorialStep _tutorialStep = ETutorialStep::DragItem;
  GameManager* _gameManager = nullptr;
  GameStarter* _ballGameStarter = nullptr;
  DraggableItem* _tutorialItem = nullptr;
  RotationSystemManager* _tutorialRotationSystem = nullptr;
  TutorialPiecePolicy _rules{*this};
  Tween _handTween;
  bool _itemColliding = false;
  bool _itemPlaced = false;
  rx::CompositeDisposable _disp;
};

}  // namespace bw
