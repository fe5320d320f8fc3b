#include "platform/tween/TweenRecord.h"

#include <tuple>
#include <utility>

namespace bw::tweening {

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
  get = nullptr;
  set = nullptr;
  onStart = onUpdate = onComplete = onKill = nullptr;
}

}  // namespace bw::tweening
