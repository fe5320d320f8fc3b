/*
 * Runs the rotation handle from the tap that opens it to the end of its closing shrink. A
 * DraggableTapped signal reaches OpenRotation, which takes hold of the piece and grows the handle
 * over it. Finger movement then reaches HandleImagePinned, which adds up degrees in _angles and
 * turns the handle and the piece together in whole steps. CloseRotation settles the final rotation
 * and starts the shrink, and FinishClosing releases the piece. The policy is asked before each of
 * these three gestures takes effect.
 */
#include "pieces/RotationSystemManager.h"

#include "level-play/Signals.h"
#include "persistence/GamePrefs.h"
#include "pieces/DraggableItem.h"
#include "platform/audio/AudioClipField.h"
#include "platform/di/SignalBus.h"
#include "platform/input/PinnedTransformGesture.h"
#include "platform/input/TapGesture.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bw {

void RotationSystemManager::Describe(ComponentType<RotationSystemManager>& type) {
  type.Field("rotationImage", &RotationSystemManager::rotationImage)
      .Field("rotationBackground", &RotationSystemManager::rotationBackground)
      .Field("canvasRect", &RotationSystemManager::canvasRect)
      .Field("rotateSound", &RotationSystemManager::rotateSound);
}

// Must run before the first OnEnable, because the tap signal is subscribed there once and a later
// enable does not try again.
void RotationSystemManager::Inject(di::SignalBus& signalBus) { _signalBus = &signalBus; }

void RotationSystemManager::OnEnable() {
  if (rotationImage) {
    _pinnedTransformGesture = rotationImage->GetComponent<PinnedTransformGesture>();
    _tapGesture = rotationImage->GetComponent<TapGesture>();
  }
  if (rotationBackground) _backgroundTapGesture = rotationBackground->GetComponent<TapGesture>();
  if (_pinnedTransformGesture) {
    _pinned = _pinnedTransformGesture->Changed.Subscribe(
        [this](const PinnedRotationEvent& e) { HandleImagePinned(e.deltaRotation, e.rotationAxis.z); });
  }
  // Only the turning gesture is subscribed anew at each enable. Without this guard a second enable
  // would subscribe the taps and the signal again, and one tap would run its handler twice.
  if (_attached) return;
  _attached = true;
  if (_tapGesture) _tapGesture->Tapped.Subscribe([this](const TapEvent&) { CloseRotation(); });
  if (_backgroundTapGesture)
    _backgroundTapGesture->Tapped.Subscribe([this](const TapEvent&) { CloseRotation(); });
  if (_signalBus) {
    _signalBus->GetStream<DraggableTapped>()
        .AsObservable()
        .Subscribe([this](const DraggableTapped& signal) { OpenRotation(signal); })
        .AddTo(_signal);
  }
}

void RotationSystemManager::OnDisable() {
  if (_pinnedTransformGesture) _pinnedTransformGesture->Changed.Unsubscribe(_pinned);
  _pinned = 0;
}

void RotationSystemManager::OpenRotation(const DraggableTapped& signal) {
  if (!signal.DraggableItem || !Rules().MayOpen()) return;
  _rotationOpened = true;
  _firstPin = Rules().EarlyFirstStep();
  _tappedDraggable = signal.DraggableItem;
  // Kept so that CloseRotation can undo all the turns of this opening at once, however many steps
  // were made.
  _initialItemRotation = _tappedDraggable->GetTransform().LocalRotation();
  _tappedDraggable->EnableItem(false);
  if (canvasRect && rotationImage)
    PlaceOver(*GetScene(), *canvasRect, *rotationImage, _tappedDraggable->GetTransform().Position());
  if (rotationImage) {
    // The closing shrink may still be running, and it scales the same transform that is about to
    // grow.
    _tween.Kill(false);
    _tween = TransformTweens::ScaleLocal(rotationImage->GetTransform(), {1.0f, 1.0f}, kTweenSeconds)
                 .OnStart([this] {
                   if (rotationImage) rotationImage->SetActive(true);
                   if (rotationBackground) rotationBackground->SetActive(true);
                 });
  }
  Policy().HandleOpened();
}

void RotationSystemManager::PlaceOver(const Scene& scene, RectTransform& canvasRect, GameObject& handleObject,
                                      Vec2 worldPosition) {
  Camera* camera = Camera::Main(scene);
  RectTransform* handle = handleObject.GetComponent<RectTransform>();
  Canvas* canvas = canvasRect.GetCanvas();
  if (!camera || !handle || !canvas) return;
  // The point goes from world to screen, from screen to canvas, and then through the inverse
  // matrix into the canvas rectangle's own space.
  Vec2 screen = camera->WorldToScreenPoint(worldPosition);
  Vec2 local = canvasRect.LocalToCanvas().Inverse().Apply(canvas->ScreenToCanvas(screen));
  // The handle's position counts from its anchor point inside the canvas rectangle.
  Rect area = canvasRect.LocalRect();
  // For a rectangle with x -400 and width 800, an anchorMin.x of 0.5 gives -400 + 400 = 0, so a
  // centred handle takes the local point unchanged.
  Vec2 anchor{area.x + area.width * handle->anchorMin.x, area.y + area.height * handle->anchorMin.y};
  handle->anchoredPosition = local - anchor;
}

// Small turns add up until they make a step. With _firstPin set, two turns of 3 degrees reach 6,
// which passes kFirstStep, and the piece turns a full 15. After that 6 degrees do nothing, and the
// sum has to reach 15 again.
void RotationSystemManager::HandleImagePinned(float deltaDegrees, float axisZ) {
  if (!Rules().MayTurn()) return;
  _angles += deltaDegrees;
  float step = 0.0f;
  if (_angles < -kStep) {
    step = -kStep;
  } else if (_angles > kStep) {
    step = kStep;
  } else if (_angles == kStep || (_angles >= kFirstStep && _firstPin)) {
    step = kStep;
  } else if (_angles == -kStep || (_angles <= -kFirstStep && _firstPin)) {
    step = -kStep;
  }
  if (step == 0.0f) return;
  // Whatever went past the step is dropped, so a fast flick turns one step only.
  _angles = 0.0f;
  _firstPin = false;
  if (GamePrefs::IsOn(*this, GamePrefs::VibrationEnabled)) {
    PlatformServices* services = ServicesOf(*this);
    if (services && services->Haptics)
      services->Haptics->PlayEmphasis(kStepHapticAmplitude, kStepHapticFrequency);
  }
  GamePrefs::Sound(*this, rotateSound);
  // A negative axis reverses the direction, so a step of 15 with axisZ -1 turns by -15.
  float turn = step * (axisZ < 0.0f ? -1.0f : 1.0f);
  if (rotationImage) {
    Transform& t = rotationImage->GetTransform();
    t.SetLocalRotation(t.LocalRotation() + turn);
  }
  if (_tappedDraggable) {
    Transform& t = _tappedDraggable->GetTransform();
    t.SetLocalRotation(t.LocalRotation() + turn);
  }
}

void RotationSystemManager::CloseRotation() {
  if (!Rules().MayClose(_rotationOpened)) return;
  // Cleared at the request, so under the board's rules a second tap during the shrink is refused.
  _rotationOpened = false;
  _firstPin = false;
  GamePrefs::Haptic(*this, EHapticPreset::LightImpact);
  // The overlap is tested before FinishClosing puts the piece down, so the piece lands with the
  // rotation that was settled here.
  if (_tappedDraggable && _tappedDraggable->OverlapsItem())
    _tappedDraggable->GetTransform().SetLocalRotation(_initialItemRotation);
  _tween.Kill(false);
  if (rotationImage) {
    _tween = TransformTweens::ScaleLocal(rotationImage->GetTransform(), {0.0f, 0.0f}, kTweenSeconds)
                 .OnComplete([this] {
                   if (rotationImage) {
                     // The handle is straightened only once it has shrunk away, so the player does
                     // not see it snap back, and the next opening starts from 0.
                     rotationImage->GetTransform().SetLocalRotation(0.0f);
                     rotationImage->SetActive(false);
                   }
                   if (rotationBackground) rotationBackground->SetActive(false);
                   FinishClosing();
                 });
  } else {
    // With no handle image there is no tween to wait for, so the piece is released at once.
    FinishClosing();
  }
  // Told at the close request, not when the shrink ends.
  Policy().HandleClosed();
}

void RotationSystemManager::FinishClosing() {
  if (_tappedDraggable) _tappedDraggable->EnableItem(true);
  _tappedDraggable = nullptr;
  _angles = 0.0f;
}

}  // namespace bw
