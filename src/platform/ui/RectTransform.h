#pragma once

#include <array>

#include "platform/core/Rect.h"
#include "platform/core/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace bw {

class Canvas;

/// Where a UI element sits inside its parent's rectangle, in canvas units (y up). It lives
/// beside the object's `Transform`: the transform's local scale and rotation still apply,
/// about the pivot, but its local position is ignored — `anchoredPosition` takes its place.
///
/// The anchors are fractions of the parent's rectangle (0, 0 its bottom-left, 1, 1 its top-
/// right). Equal anchors pin the element to a point, with `sizeDelta` its size; spread anchors
/// stretch it with the parent, `sizeDelta` then being how much larger than the anchored area it
/// is. `anchoredPosition` is the pivot's offset from the point the pivot would take among the
/// anchors. The rectangle is computed afresh from the parents whenever it is asked for, so it
/// always follows the current screen; an element outside any canvas has an empty parent.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100.0f, 100.0f};
  Vec2 pivot{0.5f, 0.5f};

  /// The element's own space and its rectangle there, computed together.
  struct Placement {
    /// From the element's own space to canvas units.
    Affine2 toCanvas;
    /// The rectangle in the element's own space: the pivot is the origin, y up, canvas units.
    Rect rect;
  };
  Placement Place() const;

  /// The rectangle in the element's own space: the pivot is the origin, y up, canvas units.
  Rect LocalRect() const;
  /// From the element's own space to canvas units.
  Affine2 LocalToCanvas() const;
  /// The nearest canvas on this object or above it, or null.
  Canvas* GetCanvas() const;

  /// The corners top-left, top-right, bottom-right, bottom-left in screen pixels (y down).
  std::array<Vec2, 4> ScreenCorners() const;
  /// The upright box around the screen corners; `y` is its top edge.
  Rect ScreenRect() const;
  Vec2 ScreenPivot() const;
  /// True when the screen point lies on the (possibly turned) rectangle.
  bool ContainsScreenPoint(Vec2 screen) const;

  /// Stretches the element between two anchors with the given inset offsets of its edges
  /// (bottom-left and top-right, canvas units), keeping the pivot.
  void SetStretch(Vec2 newAnchorMin, Vec2 newAnchorMax, Vec2 offsetMin = {}, Vec2 offsetMax = {});

 private:
  static Placement PlacementOf(const GameObject& object);
};

}  // namespace bw
