/*
 * Opens a rotation handle over a tapped piece, turns both together in fixed steps and closes it
 * again. `OpenRotation` lifts the piece and remembers its angle, `HandleImagePinned` gathers
 * finger rotation into steps, and `CloseRotation` settles the angle and puts the piece down once
 * the handle has shrunk. `_tappedDraggable` links the three and stays set until that shrink
 * completes. Opening and closing share one tween, so each kills the other's animation first.
 */
#include "tutorial/TutorialRotationSystemManager.h"

#include "persistence/GamePrefs.h"
#include "pieces/RotationSystemManager.h"
#include "platform/audio/AudioClipField.h"
#include "platform/input/PinnedTransformGesture.h"
#include "platform/input/TapGesture.h"
#include "platform/scene/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/TutorialDraggableItem.h"
#include "tutorial/TutorialManager.h"

namespace bw {

void TutorialRotationSystemManager::Describe(ComponentType<TutorialRotationSystemManager>& type) {
  type.Field("rotationImage", &TutorialRotationSystemManager::rotationImage)
      .Field("rotationBackground", &TutorialRotationSystemManager::rotationBackground)
      .Field("canvasRect", &TutorialRotationSystemManager::canvasRect)
      .Field("rotateSound", &TutorialRotationSystemManager::rotateSound);
}

void TutorialRotationSystemManager::Inject(TutorialManager& tutorialManager) {
  _tutorialManager = &tutorialManager;
}

// The pin subscription is renewed on each enabling and dropped in `OnDisable`. The tap handlers
// are added just once, guarded by `_attached`; adding them again would make one tap close the
// handle several times.
void TutorialRotationSystemManager::OnEnable() {
  if (rotationImage) {
    _pinnedTransformGesture = rotationImage->GetComponent<PinnedTransformGesture>();
    _tapGesture = rotationImage->GetComponent<TapGesture>();
  }
  if (rotationBackground) _backgroundTapGesture = rotationBackground->GetComponent<TapGesture>();
  if (_pinnedTransformGesture) {
    _pinned = _pinnedTransformGesture->Changed.Subscribe(
        [this](const PinnedRotationEvent& e) { HandleImagePinned(e.deltaRotation, e.rotationAxis.z); });
  }
  if (_attached) return;
  _attached = true;
  if (_tapGesture) _tapGesture->Tapped.Subscribe([this](const TapEvent&) { CloseRotation(); });
  if (_backgroundTapGesture)
    _backgroundTapGesture->Tapped.Subscribe([this](const TapEvent&) { CloseRotation(); });
}

void TutorialRotationSystemManager::OnDisable() {
  if (_pinnedTransformGesture) _pinnedTransformGesture->Changed.Unsubscribe(_pinned);
  _pinned = 0;
}

void TutorialRotationSystemManager::OpenRotation(TutorialDraggableItem* tappedDraggable) {
  if (!_rotationEnabled || !tappedDraggable) return;
  _tappedDraggable = tappedDraggable;
  _opened = true;
  // Kept for `CloseRotation`, which returns to this angle if the turned piece ends up overlapping
  // another.
  _initialItemRotation = _tappedDraggable->GetTransform().LocalRotation();
  _tappedDraggable->EnableItem(false);
  if (canvasRect && rotationImage)
    RotationSystemManager::PlaceOver(*GetScene(), *canvasRect, *rotationImage,
                                     _tappedDraggable->GetTransform().Position());
  if (rotationImage) {
    // A shrink still running would otherwise finish later, hide the growing handle and release the
    // piece just opened.
    _tween.Kill(false);
    _tween = TransformTweens::ScaleLocal(rotationImage->GetTransform(), {1.0f, 1.0f}, kTweenSeconds)
                 .OnStart([this] {
                   if (rotationImage) rotationImage->SetActive(true);
                   if (rotationBackground) rotationBackground->SetActive(true);
                 });
  }
  if (_tutorialManager && _tutorialManager->Step() == ETutorialStep::OpenRotation)
    _tutorialManager->ShowNextStep();
}

void TutorialRotationSystemManager::HandleImagePinned(float deltaDegrees, float axisZ) {
  if (!_pinEnabled) return;
  // Small deltas add up until a full step is reached: 6, 6 and 5 give 17, which turns the piece by
  // 15 and drops the other 2. Below 15 in either direction nothing turns, and the sum waits for
  // the next event.
  _angles += deltaDegrees;
  float step = 0.0f;
  if (_angles <= -kStep) {
    step = -kStep;
  } else if (_angles >= kStep) {
    step = kStep;
  }
  if (step == 0.0f) return;
  // Whatever went past the step is dropped, so a fast flick turns one step only.
  _angles = 0.0f;
  if (GamePrefs::IsOn(*this, GamePrefs::VibrationEnabled)) {
    PlatformServices* services = ServicesOf(*this);
    if (services && services->Haptics)
      services->Haptics->PlayEmphasis(kStepHapticAmplitude, kStepHapticFrequency);
  }
  GamePrefs::Sound(*this, rotateSound);
  // A negative axis reverses the direction, so a step of 15 with `axisZ` at -1 turns by -15.
  float turn = step * (axisZ < 0.0f ? -1.0f : 1.0f);
  // Handle and piece get the same turn, which keeps them in step although their starting angles
  // may differ.
  if (rotationImage) {
    Transform& t = rotationImage->GetTransform();
    t.SetLocalRotation(t.LocalRotation() + turn);
  }
  if (_tappedDraggable) {
    Transform& t = _tappedDraggable->GetTransform();
    t.SetLocalRotation(t.LocalRotation() + turn);
  }
}

void TutorialRotationSystemManager::CloseRotation() {
  if (!_rotationEnabled) return;
  _opened = false;
  GamePrefs::Haptic(*this, EHapticPreset::LightImpact);
  // Checked while the piece is still lifted, before `EnableItem(true)` puts it down, so it is not
  // placed at an angle where it overlaps.
  if (_tappedDraggable && _tappedDraggable->OverlapsItem())
    _tappedDraggable->GetTransform().SetLocalRotation(_initialItemRotation);
  _tween.Kill(false);
  if (rotationImage) {
    _tween = TransformTweens::ScaleLocal(rotationImage->GetTransform(), {0.0f, 0.0f}, kTweenSeconds)
                 .OnComplete([this] {
                   if (rotationImage) {
                     // The next opening starts with the handle at 0, whatever angle the piece
                     // keeps.
                     rotationImage->GetTransform().SetLocalRotation(0.0f);
                     rotationImage->SetActive(false);
                   }
                   if (rotationBackground) rotationBackground->SetActive(false);
                   // The piece counts as lifted until the shrink ends; only then is it put down
                   // and forgotten.
                   if (_tappedDraggable) _tappedDraggable->EnableItem(true);
                   _tappedDraggable = nullptr;
                   _angles = 0.0f;
                 });
  } else {
    // Without a handle there is no shrink to wait for, so the same clean-up happens at once.
    if (_tappedDraggable) _tappedDraggable->EnableItem(true);
    _tappedDraggable = nullptr;
    _angles = 0.0f;
  }
  // The lesson moves on when the close is accepted, without waiting for the 0.25 s shrink.
  if (_tutorialManager && _tutorialManager->Step() == ETutorialStep::CloseRotation)
    _tutorialManager->ShowNextStep();
}

}  // namespace bw
