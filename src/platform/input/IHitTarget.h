#pragma once

#include "platform/core/Vec2.h"

namespace bw {

/// The space in which a hit target measures: world units (colliders, hit areas on the board)
/// or screen pixels with the origin at the top-left and y down (UI rectangles).
enum class EHitSpace { World, Screen };

/// Layers of the standard targets. A touch goes to the target with the highest layer, then the
/// highest order, then the one met last in a depth-first walk of the scenes (the lasting scene
/// first, then the active one), which is how UI draws: later siblings on top.
inline constexpr int kWorldHitLayer = 0;
inline constexpr int kUiHitLayer = 100;

/// Something a finger can land on. A component implements it beside the gestures of its object:
/// the input system hit-tests it when a finger goes down and gives the touch to the gestures of
/// the object whose target wins. Only live, enabled components are tested.
/// Implementations must not change the scene from these calls: they run while the input
/// system walks it.
class IHitTarget {
 public:
  virtual ~IHitTarget() = default;

  virtual EHitSpace HitSpace() const = 0;
  /// True when `point`, in `HitSpace()` units, lies on the target.
  virtual bool HitTest(Vec2 point) const = 0;
  /// The fixed centre that pinned rotation turns about, in `HitSpace()` units: board targets
  /// give their object's world position, UI rectangles their pivot on the screen.
  virtual Vec2 HitPivot() const = 0;

  virtual int HitLayer() const { return HitSpace() == EHitSpace::Screen ? kUiHitLayer : kWorldHitLayer; }
  /// Breaks ties within a layer: higher first (a sorting order, a draw order).
  virtual int HitOrder() const { return 0; }
  /// A target that catches touches even when its object has no gesture, so that nothing behind
  /// it is touched (a modal panel, a backdrop).
  virtual bool BlocksPointers() const { return false; }
};

}  // namespace bw
