#pragma once

namespace bw {

/// The game's clock for one frame. Game time is frame time scaled by the time scale, so a
/// pause (scale 0) freezes physics, timed routines and scaled tweens; unscaled time goes on.
class Time {
 public:
  static constexpr float kFixedDeltaTime = 1.0f / 60.0f;
  /// At most this many physics steps catch up in one frame; a longer stall is dropped so the
  /// game slows down instead of spiralling.
  static constexpr int kMaxCatchUpSteps = 5;
  /// A frame longer than this (a stall, a debugger break) counts as this long.
  static constexpr float kMaxFrameTime = 0.25f;

  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }

  float DeltaTime() const { return _deltaTime; }
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  double GameTime() const { return _gameTime; }
  double UnscaledTime() const { return _unscaledTime; }
  long FrameCount() const { return _frameCount; }

  int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

  /// Starts a frame that took `realSeconds`; returns how many fixed steps it owes.
  int BeginFrame(float realSeconds);

 private:
  float _timeScale = 1.0f;
  float _deltaTime = 0.0f;
  float _unscaledDeltaTime = 0.0f;
  double _gameTime = 0.0;
  double _unscaledTime = 0.0;
  double _fixedAccumulator = 0.0;
  long _frameCount = 0;
  int _targetFrameRate = -1;
};

}  // namespace bw
