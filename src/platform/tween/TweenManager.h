#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/TweenValue.h"

namespace bw {

namespace tweening {
struct TweenRecord;
struct SequenceItem;
}  // namespace tweening

/// Runs every tween. The engine owns one for the life of the game, installs it with SetCurrent
/// and calls Update once per frame, after the components' updates. A tween drives a value
/// through a getter and a setter; the getter is read once, when the tween starts. Tweens are
/// pooled records: once the pool has grown to the busiest moment, making, running and ending
/// tweens does not allocate, provided the getter, setter and callbacks capture little (a
/// pointer or two). Main thread only.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// The manager the Tweens shortcuts use; may be null.
  static TweenManager* Current();
  static void SetCurrent(TweenManager* manager);

  /// Advances scaled tweens by `scaledDt` and unscaled ones by `unscaledDt` seconds. Tweens made
  /// before this call move in it; tweens made by callbacks during it wait for the next.
  void Update(float scaledDt, float unscaledDt);

  /// Moves a value from what `getter()` returns when the tween starts to `end` over `duration`
  /// seconds, calling `setter(value)` at every update. T is float, int, Vec2, Vec3 or Color.
  template <class T, class G, class S>
  Tween To(G getter, S setter, T end, float duration);

  /// Turns an angle in degrees about Z; see ERotateMode. The setter may get angles outside
  /// [0, 360): an endless incremental spin is kept within a turn of its start.
  template <class G, class S>
  Tween Rotate(G getter, S setter, float angle, float duration, ERotateMode mode = ERotateMode::ShortWay);

  /// Moves a position from where it is when the tween starts through `waypoints` (copied).
  template <class G, class S>
  Tween Path(G getter, S setter, std::span<const Vec2> waypoints, float duration,
             EPathType type = EPathType::Linear);

  /// An empty sequence, to be filled before its first update.
  Sequence NewSequence();

  /// Kills every tween (see Tween::Kill).
  void KillAll(bool complete = false);

  /// Tweens alive, sequences and the tweens inside them included.
  std::size_t ActiveCount() const { return _alive; }

 private:
  friend class Tween;
  friend class Sequence;
  struct ActiveEntry {
    std::uint32_t index;
    std::uint32_t generation;
  };
  struct Guard {
    std::uint32_t index;
    std::uint32_t generation;
  };
  class BusyScope;
  using Getter = std::function<void(float*)>;
  using Setter = std::function<void(const float*)>;

  Tween NewValue(int dims, Getter getter, Setter setter, const float* end, float duration, bool angle,
                 ERotateMode mode);
  Tween NewPath(Getter getter, Setter setter, std::span<const Vec2> waypoints, float duration,
                EPathType type);
  std::uint32_t Acquire();
  void GrowBlock();
  tweening::TweenRecord& Rec(std::uint32_t index) const;
  tweening::TweenRecord* Live(std::uint32_t index, std::uint32_t generation) const;

  void Kill(std::uint32_t index, std::uint32_t generation, bool complete);
  void AddToSequence(std::uint32_t sequence, std::uint32_t generation, Tween child, double at, bool join);
  void AddCallback(std::uint32_t sequence, std::uint32_t generation, std::function<void()> callback,
                   double at);
  void AddInterval(std::uint32_t sequence, std::uint32_t generation, double seconds);
  tweening::TweenRecord* Editable(std::uint32_t sequence, std::uint32_t generation);

  void Advance(std::uint32_t index, double dt);
  void Startup(std::uint32_t index);
  bool StillRunning(Guard guard);
  bool Render(std::uint32_t index, double position, Guard guard, bool closing);
  bool RenderSequence(std::uint32_t index, double position, Guard guard, bool closing);
  bool Sweep(std::uint32_t index, double from, double to, Guard guard);
  bool Rewind(std::uint32_t index, Guard guard);
  bool PlayChild(tweening::SequenceItem& item, double time, Guard guard);
  void Finish(std::uint32_t index);
  void Discard(std::uint32_t index);
  void EndChildren(std::uint32_t index, bool notify);
  void Release(std::uint32_t index);
  void Settle();

  std::vector<std::unique_ptr<tweening::TweenRecord[]>> _blocks;
  std::vector<std::uint32_t> _free;
  std::vector<std::uint32_t> _releasing;
  std::vector<ActiveEntry> _active;
  std::size_t _alive = 0;
  int _busy = 0;
  bool _updating = false;
};

template <class T, class G, class S>
Tween TweenManager::To(G getter, S setter, T end, float duration) {
  using Value = TweenValue<T>;
  float target[4] = {};
  Value::Write(end, target);
  return NewValue(Value::kDims, Getter([g = std::move(getter)](float* out) mutable {
                    Value::Write(static_cast<T>(g()), out);
                  }),
                  Setter([s = std::move(setter)](const float* in) mutable { s(Value::Read(in)); }), target,
                  duration, false, ERotateMode::ShortWay);
}

template <class G, class S>
Tween TweenManager::Rotate(G getter, S setter, float angle, float duration, ERotateMode mode) {
  using Value = TweenValue<float>;
  return NewValue(1,
                  Getter([g = std::move(getter)](float* out) mutable { out[0] = static_cast<float>(g()); }),
                  Setter([s = std::move(setter)](const float* in) mutable { s(Value::Read(in)); }), &angle,
                  duration, true, mode);
}

template <class G, class S>
Tween TweenManager::Path(G getter, S setter, std::span<const Vec2> waypoints, float duration,
                         EPathType type) {
  using Value = TweenValue<Vec2>;
  return NewPath(
      Getter([g = std::move(getter)](float* out) mutable { Value::Write(static_cast<Vec2>(g()), out); }),
      Setter([s = std::move(setter)](const float* in) mutable { s(Value::Read(in)); }), waypoints, duration,
      type);
}

}  // namespace bw
