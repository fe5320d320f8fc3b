#pragma once

#include <memory>

#include "pieces/PiecePolicy.h"
#include "platform/audio/AudioClip.h"
#include "platform/input/GestureEvent.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"
#include "platform/tween/Tween.h"

namespace bw {

class DraggableItem;
class GameObject;
class PinnedTransformGesture;
class RectTransform;
class Scene;
class TapGesture;
struct DraggableTapped;
namespace di {
class SignalBus;
}

/// The rotation handle: a tap on a board piece grows a handle over it on the canvas, with a
/// backdrop. Circling a finger on the handle turns the piece in steps of exactly `kStep`
/// degrees, the first one coming after `kFirstStep`; a tap on the handle or the backdrop (or
/// any touch on a tray entry) closes it, and if the piece then overlaps something the turns of
/// this opening are undone. The piece stays lifted while the handle is open and is placed
/// again when the closing shrink ends, `kTweenSeconds` later.
///
/// Rules set with `SetPolicy` decide when the handle may open, close and turn, whether the
/// first step comes early, and hear of every opening and closing (the lesson of level "1").
///
/// The scene must start the handle inactive at scale 0 and the backdrop inactive; the handle
/// needs a `PinnedTransformGesture` and a `TapGesture`, the backdrop a `TapGesture`, and the
/// handle must sit directly under `canvasRect`, anchored at its centre.
class RotationSystemManager : public Component {
 public:
  static constexpr float kStep = 15.0f;
  static constexpr float kFirstStep = 5.0f;
  static constexpr float kTweenSeconds = 0.25f;
  static constexpr float kStepHapticAmplitude = 0.05f;
  static constexpr float kStepHapticFrequency = 0.1f;

  GameObject* rotationImage = nullptr;
  GameObject* rotationBackground = nullptr;
  RectTransform* canvasRect = nullptr;
  /// Heard at every step the piece turns (when sound is on).
  std::shared_ptr<const AudioClip> rotateSound;

  void Inject(di::SignalBus& signalBus);
  /// The rules of the handle from now on; null: the board's.
  void SetPolicy(PiecePolicy* policy) { _policy = policy; }
  const PiecePolicy& Rules() const { return _policy ? *_policy : _boardRules; }

  /// Closes the handle when the rules allow it (the board's: when it is open).
  void CloseRotation();

  bool RotationOpened() const { return _rotationOpened; }
  DraggableItem* TappedDraggable() const { return _tappedDraggable; }

  /// Puts `handle`, a rect transform inside `canvasRect`, over `worldPosition` as the main
  /// camera of `scene` shows it; nothing without a camera or a canvas. The lesson's handle
  /// is placed the same way.
  static void PlaceOver(const Scene& scene, RectTransform& canvasRect, GameObject& handle,
                        Vec2 worldPosition);

  static void Describe(ComponentType<RotationSystemManager>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  PiecePolicy& Policy() { return _policy ? *_policy : _boardRules; }
  void OpenRotation(const DraggableTapped& signal);
  // The piece is put down again and the handle forgets it.
  void FinishClosing();
  void HandleImagePinned(float deltaDegrees, float axisZ);

  PinnedTransformGesture* _pinnedTransformGesture = nullptr;
  TapGesture* _tapGesture = nullptr;
  TapGesture* _backgroundTapGesture = nullptr;
  di::SignalBus* _signalBus = nullptr;
  PiecePolicy* _policy = nullptr;
  PiecePolicy _boardRules;
  DraggableItem* _tappedDraggable = nullptr;
  float _initialItemRotation = 0.0f;
  float _angles = 0.0f;
  bool _rotationOpened = false;
  Tween _tween;
  bool _firstPin = false;
  GestureSubscription _pinned = 0;
  // The close taps and the signal stay attached for the scene's life, even while disabled.
  bool _attached = false;
  rx::CompositeDisposable _signal;
};

}  // namespace bw
