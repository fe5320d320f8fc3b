#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Vec2.h"
#include "platform/input/GestureEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/tween/Tween.h"

namespace bw {

class GameObject;
class PinnedTransformGesture;
class RectTransform;
class TapGesture;
class TutorialDraggableItem;
class TutorialManager;

/// The rotation handle of level "1". Works like the regular handle, but the tutorial manager
/// decides whether it may open and close (`EnableRotation`) and turn (`EnablePin`), both off at
/// first; turns come only in full `kStep` steps, with no early first step. The piece opens it
/// directly; no signal is involved.
///
/// Scene set-up as for the regular handle: handle inactive at scale 0 directly under
/// `canvasRect`, backdrop inactive, a `PinnedTransformGesture` and a `TapGesture` on the handle
/// and a `TapGesture` on the backdrop.
class TutorialRotationSystemManager : public Component {
 public:
  static constexpr float kStep = 15.0f;
  static constexpr float kTweenSeconds = 0.25f;
  static constexpr float kStepHapticAmplitude = 0.05f;
  static constexpr float kStepHapticFrequency = 0.1f;

  GameObject* rotationImage = nullptr;
  GameObject* rotationBackground = nullptr;
  RectTransform* canvasRect = nullptr;
  /// Played when sound is on, once per step.
  std::shared_ptr<const AudioClip> rotateSound;

  void Inject(TutorialManager& tutorialManager);

  void OpenRotation(TutorialDraggableItem* tappedDraggable);
  void EnableRotation(bool enable) { _rotationEnabled = enable; }
  void EnablePin(bool enable) { _pinEnabled = enable; }

  bool RotationAllowed() const { return _rotationEnabled; }
  bool PinAllowed() const { return _pinEnabled; }
  TutorialDraggableItem* TappedDraggable() const { return _tappedDraggable; }
  /// True from an accepted opening until the close; the handle then shrinks for a moment.
  bool RotationOpened() const { return _opened; }

  static void Describe(ComponentType<TutorialRotationSystemManager>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CloseRotation();
  void HandleImagePinned(float deltaDegrees, float axisZ);

  PinnedTransformGesture* _pinnedTransformGesture = nullptr;
  TapGesture* _tapGesture = nullptr;
  TapGesture* _backgroundTapGesture = nullptr;
  TutorialManager* _tutorialManager = nullptr;
  TutorialDraggableItem* _tappedDraggable = nullptr;
  float _initialItemRotation = 0.0f;
  float _angles = 0.0f;
  bool _rotationEnabled = false;
  bool _pinEnabled = false;
  bool _opened = false;
  Tween _tween;
  GestureSubscription _pinned = 0;
  // The close taps stay attached for the scene's life, even while disabled.
  bool _attached = false;
};

}  // namespace bw
