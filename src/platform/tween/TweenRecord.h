#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/core/Vec2.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenPath.h"

namespace bw::tweening {

inline constexpr std::uint32_t kNoRecord = 0xffffffffu;

enum class ERecordKind : std::uint8_t { Value, Path, Sequence };

enum class ERecordState : std::uint8_t {
  Free,       // in the pool
  Alive,      // waiting out its delay or playing
  Finishing,  // its last callbacks are running
  Dead,       // ended; freed once the manager is no longer inside an update or a callback
};

/// A tween or callback placed on a sequence's timeline.
struct SequenceItem {
  double at = 0.0;
  std::uint32_t child = kNoRecord;  // kNoRecord for a callback
  std::uint32_t generation = 0;
  std::function<void()> callback;
  bool done = false;  // the callback ran, or the child reached its end, in this pass
};

/// One pooled tween. Records live in fixed blocks so that their addresses stay put while
/// callbacks create more; a record is reset, not destroyed, when it goes back to the pool.
struct TweenRecord {
  std::uint32_t generation = 1;
  ERecordState state = ERecordState::Free;
  ERecordKind kind = ERecordKind::Value;
  bool started = false;
  bool unscaled = false;
  bool speedBased = false;
  bool relative = false;
  bool angle = false;
  ERotateMode rotateMode = ERotateMode::ShortWay;
  EEase ease = kDefaultEase;
  ELoopType loopType = ELoopType::Restart;
  EPathType pathType = EPathType::Linear;
  int loops = 1;  // -1: endless
  std::uint32_t parent = kNoRecord;
  LifeWatch target;

  float delay = 0.0f;
  double delayElapsed = 0.0;
  double duration = 0.0;   // one pass; for a sequence, its timeline
  double position = 0.0;   // time played since the delay ended
  double rendered = -1.0;  // position last applied; negative before the first

  int dims = 1;
  float start[4] = {};
  float end[4] = {};
  float change[4] = {};
  std::function<void(float*)> get;
  std::function<void(const float*)> set;

  std::vector<Vec2> waypoints;
  TweenPath path;

  std::vector<SequenceItem> items;  // sorted by time, ties in the order added
  double lastAt = 0.0;
  std::int64_t renderedLoop = 0;
  double renderedTime = 0.0;

  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::function<void()> onKill;

  /// Time to play all passes; infinite for endless loops.
  double TotalTime() const;
  /// Splits a play position into the pass it falls in and the fraction of that pass. `closing`
  /// reads a position on a pass boundary as the end of the earlier pass rather than the start
  /// of the next, for jumping an endless tween to the end of its current pass.
  void Split(double at, bool closing, std::int64_t& loop, double& fraction) const;
  /// Hands the setter the value at play position `at` (a value or path tween).
  void Apply(double at, bool closing);
  /// How far the value travels in one pass, for speed-based timing.
  double Distance() const;

  /// Back to the pool: every setting to its default, storage kept for the next tween.
  void Reset();
};

}  // namespace bw::tweening
