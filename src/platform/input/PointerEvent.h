#pragma once

#include <cstdint>

#include "platform/core/Vec2.h"

namespace bw {

/// Identifies one finger (or the mouse) for as long as it touches the screen. The device layer
/// picks the numbers; ids may be reused once the finger is up.
using PointerId = std::int64_t;

enum class EPointerPhase { Down, Move, Up, Cancel };

/// One raw pointer report from the device layer (mouse or touch) or a script. Positions are
/// screen pixels with the origin at the top-left corner and y growing downwards; `time` is in
/// seconds on any clock that does not go backwards.
struct PointerEvent {
  EPointerPhase phase = EPointerPhase::Down;
  PointerId pointerId = 0;
  Vec2 screen{};
  double time = 0.0;
};

}  // namespace bw
