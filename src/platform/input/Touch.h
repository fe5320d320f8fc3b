#pragma once

#include <cstdint>

#include "platform/core/Vec2.h"
#include "platform/input/IHitTarget.h"
#include "platform/input/PointerEvent.h"

namespace bw {

/// A finger as gestures see it while it is down. Screen pixels, top-left origin, y down.
struct Touch {
  /// Unique for the life of the input system; 0 means none.
  std::uint64_t serial = 0;
  PointerId pointerId = 0;
  Vec2 startScreen{};
  Vec2 screen{};
  double startTime = 0.0;
  double time = 0.0;
  /// The furthest the finger has been from where it went down, in pixels.
  float maxTravel = 0.0f;
  /// The space and pivot of the target the finger landed on, taken when it went down.
  EHitSpace targetSpace = EHitSpace::World;
  Vec2 targetPivot{};
};

}  // namespace bw
