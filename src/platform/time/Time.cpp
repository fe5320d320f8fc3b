#include "platform/time/Time.h"

#include <algorithm>

namespace bw {

int Time::BeginFrame(float realSeconds) {
  float real = std::clamp(realSeconds, 0.0f, kMaxFrameTime);
  _unscaledDeltaTime = real;
  _deltaTime = real * _timeScale;
  _unscaledTime += real;
  _gameTime += _deltaTime;
  ++_frameCount;

  _fixedAccumulator += _deltaTime;
  // A hair of tolerance so that a frame of exactly one fixed step always owes exactly one,
  // whatever rounding the float sum picked up.
  constexpr double kStep = kFixedDeltaTime;
  constexpr double kTolerance = 1e-7;
  int steps = 0;
  while (_fixedAccumulator + kTolerance >= kStep && steps < kMaxCatchUpSteps) {
    _fixedAccumulator -= kStep;
    ++steps;
  }
  if (_fixedAccumulator + kTolerance >= kStep) _fixedAccumulator = 0.0;
  if (_fixedAccumulator < 0.0) _fixedAccumulator = 0.0;
  return steps;
}

}  // namespace bw
