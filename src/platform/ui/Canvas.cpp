/*
 * Converts between screen pixels and canvas units, whose y axes run in opposite directions.
 * SetScreen stores the size that ScaleFactor compares with the reference resolution, and Size and
 * both conversions use that one factor, so they agree with each other.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Engine.h"

namespace bw {

void Canvas::SetScreen(PixelSize size, const Rect& safeArea) {
  // At least one pixel each way: a zero would make the factor zero in Expand mode, and the other
  // methods divide by it.
  _screen = {std::max(size.width, 1), std::max(size.height, 1)};
  _safeArea = safeArea;
  _hasScreen = true;
}

ComponentRoster* Canvas::RosterOf(Engine& engine) { return &engine.Roster<Canvas>(); }

float Canvas::ScaleFactor() const {
  float refW = std::max(referenceResolution.x, 1.0f);
  float refH = std::max(referenceResolution.y, 1.0f);
  if (screenMatchMode == EScreenMatchMode::Expand)
    return std::min(static_cast<float>(_screen.width) / refW, static_cast<float>(_screen.height) / refH);
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending the logarithms keeps the factor fair: a screen twice as wide and half as tall as
  // the reference gets 1 at 0.5, not 1.25.
  float logW = std::log2(static_cast<float>(_screen.width) / refW);
  float logH = std::log2(static_cast<float>(_screen.height) / refH);
  // A match of 0 follows the width alone, 1 the height alone.
  return std::exp2(logW + (logH - logW) * match);
}

Vec2 Canvas::Size() const {
  float s = ScaleFactor();
  return {static_cast<float>(_screen.width) / s, static_cast<float>(_screen.height) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
  float s = ScaleFactor();
  return {p.x * s, static_cast<float>(_screen.height) - p.y * s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
  float s = ScaleFactor();
  return {p.x / s, (static_cast<float>(_screen.height) - p.y) / s};
}

}  // namespace bw
