#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/Lifetime.h"
#include "platform/tween/Ease.h"

namespace bw {

class TweenManager;

namespace tweening {
struct TweenRecord;
}

/// What a looping tween does at the end of each pass.
enum class ELoopType : std::uint8_t {
  /// Jumps back to the start values and plays again.
  Restart,
  /// Plays backwards, then forwards again.
  Yoyo,
  /// Plays again from where the last pass ended, adding the same change (an endless spin).
  Incremental,
};

/// How a rotation tween reads its angle argument.
enum class ERotateMode : std::uint8_t {
  /// To that angle, turning the shorter way (at most half a turn).
  ShortWay,
  /// To that angle as written: from 0 to 720 spins twice.
  Beyond360,
  /// By that many degrees from wherever the tween starts.
  Add,
};

/// A handle on a running tween. Cheap to copy and safe to keep after the tween has ended: it
/// then reports inactive and ignores every call. The settings return the handle for chaining
/// and only take effect before the tween starts (its first update after any delay) unless
/// said otherwise. The manager that made it must outlive it. Callbacks run on the main
/// thread inside TweenManager::Update (or inside Kill/Complete); a callback may start, kill
/// or complete tweens, its own included, but must not replace its own callback.
class Tween {
 public:
  Tween() = default;

  /// True from creation until the tween completes, is killed or its target dies.
  bool IsActive() const;
  /// Stops the tween. With `complete`, it first jumps to its end values (the end of the
  /// current pass for endless loops) and runs OnComplete; OnKill runs either way.
  /// A tween inside a sequence ends with its sequence and cannot be killed on its own.
  void Kill(bool complete = false);
  /// Kill(true).
  void Complete() { Kill(true); }

  /// The ease of each pass; the default is kDefaultEase (out-quad). May change at any time.
  Tween& SetEase(EEase ease);
  /// Seconds to wait before starting.
  Tween& SetDelay(float seconds);
  /// `loops` passes in all; -1 loops forever.
  Tween& SetLoops(int loops, ELoopType type = ELoopType::Restart);
  /// Reads the duration argument as a speed in units (degrees) per second; the duration is the
  /// distance (for paths, the length along the path) divided by it, taken when the tween starts.
  /// Not available inside sequences.
  Tween& SetSpeedBased(bool speedBased = true);
  /// With `unscaled`, the tween runs on unscaled frame time and moves while the game is paused.
  /// Inside a sequence the sequence's own choice counts.
  Tween& SetUpdate(bool unscaled);
  /// Ties the tween to the object it moves: once the watch sees the object dead the tween
  /// ends silently, without touching the setter or running any callback.
  Tween& SetTarget(LifeWatch target);
  /// Reads the end value as a change from the start value.
  Tween& SetRelative(bool relative = true);

  /// Runs once, at the first update after the delay, when the start values have been read.
  Tween& OnStart(std::function<void()> callback);
  /// Runs after every update that moved the values.
  Tween& OnUpdate(std::function<void()> callback);
  /// Runs when the last pass ends, or on Kill(true).
  Tween& OnComplete(std::function<void()> callback);
  /// Runs when the tween ends for any reason but the death of its target.
  Tween& OnKill(std::function<void()> callback);

  /// Seconds of one pass; for a speed-based tween, known once it has started.
  float Duration() const;

  bool operator==(const Tween&) const = default;

 protected:
  Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
      : _manager(manager), _index(index), _generation(generation) {}

  /// The record while the tween is alive, else null.
  tweening::TweenRecord* Record() const;
  /// The record if its timing may still change, else null with a warning naming `setting`.
  tweening::TweenRecord* Unstarted(const char* setting) const;

  TweenManager* _manager = nullptr;
  std::uint32_t _index = 0;
  std::uint32_t _generation = 0;

  friend class TweenManager;
};

}  // namespace bw
