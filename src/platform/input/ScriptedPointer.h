#pragma once

#include <cstddef>
#include <vector>

#include "platform/input/IPointerSource.h"
#include "platform/input/IScreenToWorld.h"
#include "platform/input/PointerEvent.h"

namespace bw {

/// Fingers on a timetable, for tests and the headless runner: taps, drags and turns scheduled
/// at engine frames and pushed into the input system when those frames come. Points given in
/// world units are converted to the screen with the view when their frame comes, so they
/// follow a moving camera. Event times are frame × 1/60 s.
///
/// Frames already passed are played at the next poll. A frame's events are pushed in the order
/// they were scheduled.
class ScriptedPointer : public IPointerSource {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  /// `view` is needed only for the *World helpers; it must outlive the script.
  explicit ScriptedPointer(const IScreenToWorld* view = nullptr) : _view(view) {}

  void Down(Vec2 screen, long frame, PointerId id = 0) { Add(frame, EPointerPhase::Down, id, screen, false); }
  void Move(Vec2 screen, long frame, PointerId id = 0) { Add(frame, EPointerPhase::Move, id, screen, false); }
  void Up(Vec2 screen, long frame, PointerId id = 0) { Add(frame, EPointerPhase::Up, id, screen, false); }
  void Cancel(long frame, PointerId id = 0) { Add(frame, EPointerPhase::Cancel, id, {}, false); }

  /// Down at `frame`, up on the same spot `holdFrames` later (0: within the same frame).
  void Tap(Vec2 screen, long frame, int holdFrames = 0, PointerId id = 0);
  void TapWorld(Vec2 world, long frame, int holdFrames = 0, PointerId id = 0);

  /// Down at `from` at `startFrame`, then one move per frame along the straight line, reaching
  /// `to` at `startFrame + frames`, where the finger lifts. `frames` below 1 counts as 1.
  void Drag(Vec2 from, Vec2 to, long startFrame, int frames, PointerId id = 0);
  void DragWorld(Vec2 from, Vec2 to, long startFrame, int frames, PointerId id = 0);

  /// A finger going round `center` at `radius`, from angle `fromDegrees` to `toDegrees`
  /// (counter-clockwise as seen on the screen, 0 pointing right), one step per frame as in
  /// `Drag`.
  void Turn(Vec2 center, float radius, float fromDegrees, float toDegrees, long startFrame, int frames,
            PointerId id = 0);
  void TurnWorld(Vec2 center, float radius, float fromDegrees, float toDegrees, long startFrame, int frames,
                 PointerId id = 0);

  /// True once every scheduled event has been pushed.
  bool Done() const { return _next == _steps.size(); }
  /// The last frame that has an event, or -1.
  long LastFrame() const { return _steps.empty() ? -1 : _steps.back().frame; }

  void PollPointerEvents(long frame, InputSystem& input) override;

 private:
  struct Step {
    long frame;
    EPointerPhase phase;
    PointerId id;
    Vec2 point;
    bool world;
  };

  void Add(long frame, EPointerPhase phase, PointerId id, Vec2 point, bool world);
  void AddDrag(Vec2 from, Vec2 to, long startFrame, int frames, PointerId id, bool world);
  void AddTurn(Vec2 center, float radius, float fromDegrees, float toDegrees, long startFrame, int frames,
               PointerId id, bool world);

  const IScreenToWorld* _view;
  std::vector<Step> _steps;
  std::size_t _next = 0;
};

}  // namespace bw
