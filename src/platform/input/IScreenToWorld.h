#pragma once

#include "platform/core/Vec2.h"

namespace bw {

/// The view through which the board is seen: converts between screen pixels (origin at the
/// top-left, y down) and world units (y up). The main camera implements it; input never
/// assumes a particular camera.
class IScreenToWorld {
 public:
  virtual ~IScreenToWorld() = default;
  virtual Vec2 ScreenToWorld(Vec2 screenPx) const = 0;
  virtual Vec2 WorldToScreen(Vec2 world) const = 0;
};

}  // namespace bw
