/*
 * Turns scheduled taps, drags and turns into single steps in one list, then plays them into the
 * input system. The helpers go through `Add`, which finds each step's place; `PollPointerEvents`
 * advances `_next` over the steps that have come due. Played steps stay in the list before
 * `_next`, so more can be scheduled between polls.
 */
#include "platform/input/ScriptedPointer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/input/InputSystem.h"

namespace bw {

void ScriptedPointer::Add(long frame, EPointerPhase phase, PointerId id, Vec2 point, bool world) {
  if (world && !_view) {
    Log::Error("ScriptedPointer: a world point was scheduled but the script has no view; it is dropped");
    return;
  }
  // Keep the timetable sorted by frame, and never insert behind what has been played.
  auto at = std::upper_bound(_steps.begin() + static_cast<std::ptrdiff_t>(_next), _steps.end(), frame,
                             [](long f, const Step& s) { return f < s.frame; });
  // `upper_bound` places a step after those of the same frame, so a Down scheduled before its Up
  // stays first.
  _steps.insert(at, Step{frame, phase, id, point, world});
}

void ScriptedPointer::Tap(Vec2 screen, long frame, int holdFrames, PointerId id) {
  Add(frame, EPointerPhase::Down, id, screen, false);
  // A negative hold counts as 0; otherwise the Up would sort ahead of its Down.
  Add(frame + std::max(holdFrames, 0), EPointerPhase::Up, id, screen, false);
}

void ScriptedPointer::TapWorld(Vec2 world, long frame, int holdFrames, PointerId id) {
  Add(frame, EPointerPhase::Down, id, world, true);
  Add(frame + std::max(holdFrames, 0), EPointerPhase::Up, id, world, true);
}

void ScriptedPointer::AddDrag(Vec2 from, Vec2 to, long startFrame, int frames, PointerId id, bool world) {
  frames = std::max(frames, 1);
  Add(startFrame, EPointerPhase::Down, id, from, world);
  for (int i = 1; i <= frames; ++i) {
    // With 4 frames the moves land at 0.25, 0.5, 0.75 and 1 of the way. The last one shares its
    // frame with the Up and is pushed before it.
    Add(startFrame + i, EPointerPhase::Move, id, Vec2::Lerp(from, to, static_cast<float>(i) / frames), world);
  }
  Add(startFrame + frames, EPointerPhase::Up, id, to, world);
}

void ScriptedPointer::Drag(Vec2 from, Vec2 to, long startFrame, int frames, PointerId id) {
  AddDrag(from, to, startFrame, frames, id, false);
}

void ScriptedPointer::DragWorld(Vec2 from, Vec2 to, long startFrame, int frames, PointerId id) {
  AddDrag(from, to, startFrame, frames, id, true);
}

void ScriptedPointer::AddTurn(Vec2 center, float radius, float fromDegrees, float toDegrees, long startFrame,
                              int frames, PointerId id, bool world) {
  frames = std::max(frames, 1);
  // Screen y grows downwards, so counter-clockwise on the screen runs the other way in y.
  const float ySign = world ? 1.0f : -1.0f;
  auto at = [&](float degrees) {
    float r = degrees * math::kDeg2Rad;
    // On the screen, 90 degrees at radius 10 gives `center.y - 10`, which is above the centre.
    return center + Vec2{std::cos(r) * radius, ySign * std::sin(r) * radius};
  };
  Add(startFrame, EPointerPhase::Down, id, at(fromDegrees), world);
  for (int i = 1; i <= frames; ++i) {
    // The angle is interpolated, not the point, so each step stays on the circle. Angles are not
    // wrapped: 0 to 720 goes round twice.
    Add(startFrame + i, EPointerPhase::Move, id,
        at(math::Lerp(fromDegrees, toDegrees, static_cast<float>(i) / frames)), world);
  }
  Add(startFrame + frames, EPointerPhase::Up, id, at(toDegrees), world);
}

void ScriptedPointer::Turn(Vec2 center, float radius, float fromDegrees, float toDegrees, long startFrame,
                           int frames, PointerId id) {
  AddTurn(center, radius, fromDegrees, toDegrees, startFrame, frames, id, false);
}

void ScriptedPointer::TurnWorld(Vec2 center, float radius, float fromDegrees, float toDegrees,
                                long startFrame, int frames, PointerId id) {
  AddTurn(center, radius, fromDegrees, toDegrees, startFrame, frames, id, true);
}

void ScriptedPointer::PollPointerEvents(long frame, InputSystem& input) {
  while (_next < _steps.size() && _steps[_next].frame <= frame) {
    const Step& s = _steps[_next++];
    // `_view` is not null for a world step, because `Add` drops world points when there is no
    // view.
    Vec2 screen = s.world ? _view->WorldToScreen(s.point) : s.point;
    // The time comes from the polled frame, not the scheduled one, so steps played late carry the
    // current time: frame 30 gives 0.5 s.
    input.Push(PointerEvent{s.phase, s.id, screen, static_cast<double>(frame) * kFrameSeconds});
  }
}

}  // namespace bw
