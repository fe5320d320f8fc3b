#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/input/IScreenToWorld.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/Touch.h"

namespace bw {

class Engine;
class GameObject;
class Gesture;
class IHitTarget;
class IPointerSource;

/// Routes pointer events to gestures. The device layer (or a script) pushes raw events; once
/// per frame, before the engine runs the frame, `Process` handles them in order, so gesture
/// handlers run first in the frame and synchronously.
///
/// When a finger goes down it is hit-tested against every live, enabled `IHitTarget` in the
/// engine's scenes whose object carries a live gesture (or that blocks pointers); the best by
/// layer, then order, then position in the scenes (see `IHitTarget.h`) takes the finger, and
/// every live gesture of that object that is not following another finger starts following
/// it. The first gesture to claim the finger (a drag passing its threshold) owns it alone;
/// the others fail. Moves are merged: each gesture hears at most one move per finger per frame,
/// plus the last position when the finger lifts.
///
/// Allocation-free in steady frames once its buffers have grown. Must not be called from a
/// gesture handler (`Push` may be: the event waits for the next frame).
class InputSystem {
 public:
  /// Fingers followed at once; further fingers are ignored until one lifts.
  static constexpr int kMaxTouches = 10;
  /// Gestures that may follow one finger (those of one object).
  static constexpr int kMaxGesturesPerTouch = 8;
  /// A phone's baseline density; the device layer sets the real one.
  static constexpr float kDefaultDpi = 160.0f;

  explicit InputSystem(Engine& engine);
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  /// The view used to hit-test the board and to measure world drags. Without one, world
  /// targets are never hit and world positions are reported as screen pixels, with one error
  /// in the log. The view must outlive its use here.
  void SetView(const IScreenToWorld* view) { _view = view; }
  const IScreenToWorld* View() const { return _view; }

  void SetScreenDpi(float dpi);
  float ScreenDpi() const { return _dpi; }
  float CmToPixels(float cm) const { return cm * _dpi / 2.54f; }

  /// Sources are polled at every `Process`, in the order they were added; they must outlive
  /// their registration.
  void AddSource(IPointerSource& source);
  void RemoveSource(IPointerSource& source);

  void Push(const PointerEvent& event);
  /// Polls the sources and handles every event pushed so far. Call once per frame, before
  /// `Engine::Frame`.
  void Process();
  /// The headless clock with input: `Process`, then one engine frame of one physics step,
  /// `count` times.
  void RunFrames(int count);
  /// The engine's frame count: the index of the frame that the next `Process` prepares.
  long Frame() const;

  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;
  /// True when a live, enabled hit target of `object` covers the screen point.
  bool HitsObject(const GameObject& object, Vec2 screen) const;
  /// The object a finger going down at `screen` would land on now, or null.
  GameObject* Pick(Vec2 screen) const;
  /// Fingers down on some object's gestures.
  int TouchCount() const;

 private:
  struct GestureRef {
    Gesture* gesture = nullptr;
    LifeWatch watch;
  };
  struct TouchSlot {
    bool used = false;
    bool moved = false;
    Touch touch;
    int owner = -1;
    int gestureCount = 0;
    std::array<GestureRef, kMaxGesturesPerTouch> gestures;
  };
  struct PickResult {
    GameObject* object = nullptr;
    const IHitTarget* target = nullptr;
  };

  void Handle(const PointerEvent& event);
  void StartTouch(const PointerEvent& event);
  void DispatchMove(TouchSlot& slot);
  void EndTouch(TouchSlot& slot);
  void CancelTouch(TouchSlot& slot);
  void FreeSlot(TouchSlot& slot);
  TouchSlot* FindSlot(PointerId id);
  bool Follows(const TouchSlot& slot, int index) const;
  PickResult PickAt(Vec2 screen) const;
  static bool HasLiveGesture(const GameObject& object);
  bool TestTarget(const IHitTarget& target, Vec2 screen, Vec2 world, bool haveWorld) const;
  void WarnNoView() const;

  Engine& _engine;
  const IScreenToWorld* _view = nullptr;
  float _dpi = kDefaultDpi;
  std::vector<IPointerSource*> _sources;
  std::vector<PointerEvent> _queue;
  std::array<TouchSlot, kMaxTouches> _slots;
  std::uint64_t _nextSerial = 1;
  bool _processing = false;
  mutable bool _warnedNoView = false;
  mutable std::vector<Gesture*> _scratchGestures;
  mutable std::vector<GameObject*> _scratchWalk;
};

}  // namespace bw
