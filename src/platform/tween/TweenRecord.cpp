/*
 * Does the per-tween arithmetic of a pooled record. Apply has Split find the pass and fraction for
 * a play position, shapes the fraction by loop type and ease, and gives the resulting floats to
 * the setter. Reset clears the record for reuse and advances its generation, so a number kept from
 * before stops matching.
 */
#include "platform/tween/TweenRecord.h"

#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace bw::tweening {

double TweenRecord::TotalTime() const {
  return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
}

void TweenRecord::Split(double at, bool closing, std::int64_t& loop, double& fraction) const {
  // A pass without length cannot be divided by; it reads as the end of the last pass, or of pass 0
  // when endless.
  if (duration <= 0.0) {
    loop = loops > 0 ? loops - 1 : 0;
    fraction = 1.0;
    return;
  }
  const double passes = at / duration;
  loop = static_cast<std::int64_t>(std::floor(passes));
  fraction = passes - static_cast<double>(loop);
  // Three loops of 2 seconds at 6 give pass 3, which does not exist, so this becomes the end of
  // pass 2.
  if (loops > 0 && loop >= loops) {
    loop = loops - 1;
    // An endless 2 second tween closing at 4 reads as the end of pass 1, not the start of pass 2.
    // Position 0 has no earlier pass and stays put.
    fraction = 1.0;
  } else if (closing && fraction == 0.0 && loop > 0) {
    --loop;
    fraction = 1.0;
  }
}

void TweenRecord::Apply(double at, bool closing) {
  std::int64_t loop;
  double fraction;
  Split(at, closing, loop, fraction);
  float t = static_cast<float>(fraction);
  // Odd passes are flipped before easing, so the way back retraces the same curve in reverse.
  if (loopType == ELoopType::Yoyo && (loop & 1) != 0) t = 1.0f - t;
  const float eased = EvaluateEase(ease, t);
  const bool incremental = loopType == ELoopType::Incremental && loop > 0;

  float out[4];
  if (kind == ERecordKind::Path) {
    Vec2 p = path.Evaluate(eased);
    // Each pass starts where the last one ended: a path from 0 to 10 starts pass 2 at 20.
    if (incremental) p += (path.End() - path.Start()) * static_cast<float>(loop);
    out[0] = p.x;
    out[1] = p.y;
  } else {
    for (int d = 0; d < dims; ++d) {
      double base = start[d];
      if (incremental) {
        double shift = static_cast<double>(change[d]) * static_cast<double>(loop);
        // Whole turns dropped: an endless spin keeps its precision.
        if (angle) shift = std::fmod(shift, 360.0);
        base += shift;
      }
      out[d] = static_cast<float>(base + static_cast<double>(change[d]) * eased);
    }
  }
  set(out);
}

double TweenRecord::Distance() const {
  if (kind == ERecordKind::Path) return path.Length();
  double sum = 0.0;
  // Straight-line distance over all components: changes of 3 and 4 give 5.
  for (int d = 0; d < dims; ++d) sum += static_cast<double>(change[d]) * change[d];
  return std::sqrt(sum);
}

void TweenRecord::Reset() {
  // The generation moves first: anything a released callback's captures do on the way out
  // already sees this tween as gone.
  ++generation;
  state = ERecordState::Free;
  kind = ERecordKind::Value;
  started = unscaled = speedBased = relative = angle = false;
  rotateMode = ERotateMode::ShortWay;
  ease = kDefaultEase;
  loopType = ELoopType::Restart;
  pathType = EPathType::Linear;
  loops = 1;
  parent = kNoRecord;
  delay = 0.0f;
  delayElapsed = duration = position = 0.0;
  rendered = -1.0;
  dims = 1;
  lastAt = 0.0;
  renderedLoop = 0;
  renderedTime = 0.0;
  waypoints.clear();
  items.clear();
  // Moved out before they are destroyed, so nothing here is half-cleared while they go.
  auto released = std::make_tuple(std::move(target), std::move(get), std::move(set), std::move(onStart),
                                  std::move(onUpdate), std::move(onComplete), std::move(onKill));
  target = {};
  // A moved-from std::function has an unspecified value, so each is emptied explicitly before
  // `released` is destroyed on return.
  get = nullptr;
  set = nullptr;
  onStart = onUpdate = onComplete = onKill = nullptr;
}

}  // namespace bw::tweening
