/*
 * Runs the lesson as a state machine on `_tutorialStep`. Drops, zone contacts, the handle's
 * opening, angle and closing, and the obstacle hit each test the current step and call
 * `ShowNextStep` when it is the one they finish. That method swaps the texts and gestures and sets
 * the switches in `_rules`, which the tray entries and the handle receive as their policy in
 * `Awake`. `Inject` must come before `Awake` and `Start`, as both use the injected managers
 * straight away.
 */
#include "tutorial/TutorialManager.h"

#include <cmath>
#include <sstream>

#include "elements/CollisionDetection.h"
#include "level-play/GameManager.h"
#include "pieces/DraggableItem.h"
#include "pieces/DraggableUIItem.h"
#include "pieces/RotationSystemManager.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Text.h"
#include "screens/GameStarter.h"

namespace bw {

namespace {

void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// The tolerance is relative, a millionth of the larger magnitude: about 0.000045 degrees around 45
// and 0.000225 around 225. It absorbs float rounding but no visible deviation.
bool Approximately(float a, float b) {
  return std::fabs(a - b) < 1e-6f * std::fmax(std::fabs(a), std::fabs(b));
}

}  // namespace

void TutorialManager::Describe(ComponentType<TutorialManager>& type) {
  type.Field("rectCollisionDetection", &TutorialManager::rectCollisionDetection)
      .Field("rotationTutorialRect", &TutorialManager::rotationTutorialRect)
      .Field("handAnimator", &TutorialManager::handAnimator)
      .Field("step1Text", &TutorialManager::step1Text)
      .Field("step2Text", &TutorialManager::step2Text)
      .Field("step3Text", &TutorialManager::step3Text)
      .Field("step4Text", &TutorialManager::step4Text)
      .Field("step5Text", &TutorialManager::step5Text)
      .Field("step6Text", &TutorialManager::step6Text)
      .Field("gameStarter", &TutorialManager::gameStarter)
      .Field("rotationImage", &TutorialManager::rotationImage)
      .Field("angleText", &TutorialManager::angleText);
}

void TutorialManager::Inject(GameManager& gameManager, RotationSystemManager& rotationSystemManager) {
  _gameManager = &gameManager;
  _tutorialRotationSystem = &rotationSystemManager;
}

void TutorialManager::Awake() {
  // Before any finger can reach them: the lesson's rules hold for the whole level.
  _tutorialRotationSystem->SetPolicy(&_rules);
  std::vector<DraggableUIItem*> entries;
  for (std::size_t i = 0; i < GetScene()->RootCount(); ++i)
    GetScene()->Root(i)->GetComponentsInChildren(entries, true);
  for (DraggableUIItem* entry : entries) entry->SetPolicy(&_rules);
}

void TutorialManager::Start() {
  if (rectCollisionDetection) {
    rectCollisionDetection->OnTriggerEnter()
        .Subscribe([this](Collider2D* other) { HandleZoneEntered(other); })
        .AddTo(_disp);
  }
  // The launch only clears the prompt; the step itself moves on at the obstacle hit below.
  _gameManager->OnBallLaunched()
      .Subscribe([this] {
        HideHand();
        SetActive(step5Text, false);
      })
      .AddTo(_disp);
  _gameManager->OnObstacleHit()
      .Subscribe([this] {
        // Hits during any other step leave the lesson where it is.
        if (_tutorialStep == ETutorialStep::LaunchBall) ShowNextStep();
      })
      .AddTo(_disp);
}

// The subscribed callbacks capture `this`, so they must not outlive the component.
void TutorialManager::OnDestroy() { _disp.Dispose(); }

// Only the latest ball is remembered, and the end of `CloseRotation` switches its start tap on. A
// ball without a `GameStarter` leaves the pointer null, and that step then skips it.
void TutorialManager::SetBall(GameObject& ball) {
  _ballGameStarter = ball.GetComponent<GameStarter>();
  if (_ballGameStarter) _ballGameStarter->SetEnabled(false);
}

void TutorialManager::HandleZoneEntered(Collider2D* other) {
  if (_tutorialStep != ETutorialStep::DragItem || !_tutorialItem || !other) return;
  // Only the piece's own collider counts, not one on a child of it.
  if (other->GetGameObject().Name() != _tutorialItem->GetGameObject().Name()) return;
  // Contact and drop may come in either order. Each sets its own flag and runs the same check, so
  // whichever comes second completes the step.
  _itemColliding = true;
  CheckIfItemPlacedCorrectly();
}

void TutorialManager::Update() {
  if (_tutorialStep != ETutorialStep::Rotate || !rotationImage) return;
  // `fmod` keeps the sign, so negative angles are shifted into 0 to 360 afterwards: -135 becomes
  // 225, and 405 becomes 45.
  float angle = std::fmod(rotationImage->GetTransform().Rotation(), 360.0f);
  if (angle < 0.0f) angle += 360.0f;
  if (angleText) {
    std::ostringstream text;
    text << angle << "\u00B0";
    angleText->text = text.str();
  }
  // Both angles lie on the same diagonal, half a turn apart, so turning either way can finish the
  // step.
  if (Approximately(angle, 45.0f) || Approximately(angle, 225.0f)) ShowNextStep();
}

void TutorialManager::ItemPlaced() {
  _itemPlaced = true;
  CheckIfItemPlacedCorrectly();
}

// An opening counts only in `OpenRotation` and a closing only in `CloseRotation`; any other
// combination is ignored.
void TutorialManager::RotationEnabled(bool enable) {
  if ((_tutorialStep == ETutorialStep::OpenRotation && enable) ||
      (_tutorialStep == ETutorialStep::CloseRotation && !enable))
    ShowNextStep();
}

void TutorialManager::SetHand(int parameter) {
  if (handAnimator) handAnimator->SetBool(parameter, true);
}

void TutorialManager::HideHand() {
  if (handAnimator) handAnimator->GetGameObject().SetActive(false);
}

// Advances first and then switches on the step just finished, so each case closes the step it
// names and sets up the following one. The enum values must therefore be consecutive in lesson
// order. The step is not checked here; callers compare it beforehand.
void TutorialManager::ShowNextStep() {
  ETutorialStep old = _tutorialStep;
  _tutorialStep = static_cast<ETutorialStep>(static_cast<int>(old) + 1);
  switch (old) {
    case ETutorialStep::DragItem:
      // With the zone off, later contacts cannot reach the finished step.
      if (rectCollisionDetection) rectCollisionDetection->GetGameObject().SetActive(false);
      SetActive(step1Text, false);
      SetActive(step2Text, true);
      SetHand(Tap);
      _rules.EnableRotation(true);
      break;
    case ETutorialStep::OpenRotation:
      SetActive(rotationTutorialRect, true);
      SetActive(step2Text, false);
      SetActive(step3Text, true);
      SetHand(Rotate);
      // The handle can now be turned but not closed, which holds the player here until the
      // diagonal is reached.
      _rules.EnableRotation(false);
      _rules.EnablePin(true);
      break;
    case ETutorialStep::Rotate:
      SetActive(rotationTutorialRect, false);
      SetActive(step3Text, false);
      SetActive(step4Text, true);
      SetHand(TapRotation);
      _rules.EnableRotation(true);
      // Turning stops as closing becomes possible, so the angle just reached is kept.
      _rules.EnablePin(false);
      break;
    case ETutorialStep::CloseRotation:
      SetActive(step3Text, false);
      SetActive(step4Text, false);
      SetActive(step5Text, true);
      SetHand(TapBall);
      // The handle stays shut from here until the obstacle hit, while the start taps below come on
      // for the launch.
      _rules.EnableRotation(false);
      if (gameStarter) gameStarter->SetEnabled(true);
      if (_ballGameStarter) _ballGameStarter->SetEnabled(true);
      break;
    case ETutorialStep::LaunchBall:
      SetActive(step5Text, false);
      SetActive(step6Text, true);
      HideHand();
      // All three switches go on, leaving the player free to drag, open and turn for the next try.
      _rules.EnableRotation(true);
      _rules.EnablePin(true);
      _rules.EnableDrag(true);
      break;
    default:
      break;
  }
}

void TutorialManager::CheckIfItemPlacedCorrectly() {
  if (_tutorialStep != ETutorialStep::DragItem || !_itemPlaced) return;
  if (_itemColliding) {
    _rules.EnableDrag(false);
    // The slide is applied after the animator each frame, so a slide left running would pull
    // the hand away from every later gesture.
    _handTween.Kill(false);
    // An earlier drop off the zone may have disabled the animator for the slide, and the coming
    // tap gesture needs it.
    if (handAnimator) handAnimator->SetEnabled(true);
    ShowNextStep();
    return;
  }
  if (!handAnimator || !_tutorialItem) return;
  // The animator would fight the slide for the hand's position.
  handAnimator->SetEnabled(false);
  Transform& hand = handAnimator->GetTransform();
  // The slide runs from 0.2 below the piece to 0.5 below the zone, or to (0, -0.5) when no zone is
  // set.
  Vec2 from = _tutorialItem->GetTransform().Position() + Vec2{0.0f, -0.2f};
  hand.SetPosition(from);
  Vec2 target = Vec2{0.0f, -0.5f};
  if (rectCollisionDetection) target = rectCollisionDetection->GetTransform().Position() + target;
  float distance = (target - from).Length();
  // Longer ways get more time: a distance of 2.5 takes 1.5 s, 1.5 takes 1.2 s and 0.6 takes 0.8 s.
  // Exactly 2 still takes 1.2 s, and exactly 1 takes 0.8 s.
  float seconds = distance > 2.0f ? 1.5f : distance > 1.0f ? 1.2f : 0.8f;
  // Another missed drop starts a new slide; the old one loops without end and would move the same
  // hand.
  _handTween.Kill(false);
  _handTween =
      TransformTweens::Move(hand, target, seconds).SetEase(EEase::Linear).SetLoops(-1, ELoopType::Restart);
}

}  // namespace bw
