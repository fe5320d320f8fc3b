/*
 * Works out where a UI element lies by recursing up the parents: `Place` asks `PlacementOf` for
 * the parent's rectangle and matrix, sets the element inside it, and chains the matrices down to
 * canvas units. The recursion ends at a canvas, at a parent without a rect transform, or at the
 * top of the tree. The screen queries then use the nearest canvas to change between canvas units
 * and pixels.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace bw {

RectTransform::Placement RectTransform::PlacementOf(const GameObject& object) {
  // A canvas's rectangle is the whole canvas whatever its rect transform says.
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    Vec2 size = canvas->Size();
    return {Affine2{}, Rect{0.0f, 0.0f, size.x, size.y}};
  }
  if (const RectTransform* rt = object.GetComponent<RectTransform>()) return rt->Place();
  return {Affine2{}, Rect{}};
}

RectTransform::Placement RectTransform::Place() const {
  const GameObject& self = GetGameObject();
  if (self.GetComponent<Canvas>()) return PlacementOf(self);
  Placement parent = self.Parent() ? PlacementOf(*self.Parent()) : Placement{Affine2{}, Rect{}};
  const Rect& pr = parent.rect;
  // With a 1080 by 1920 canvas as parent and the default fields, `lo` and `hi` are both (540,
  // 960), the span is 0 and the size 100 by 100, so the rectangle runs from -50 to 50 about the
  // pivot.
  Vec2 lo{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
  Vec2 hi{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
  Vec2 span = hi - lo;
  Vec2 size = span + sizeDelta;
  Vec2 pivotAt{lo.x + span.x * pivot.x + anchoredPosition.x, lo.y + span.y * pivot.y + anchoredPosition.y};
  const Transform& t = GetTransform();
  Affine2 local = Affine2::TRS(pivotAt, t.LocalRotation(), t.LocalScale());
  return {parent.toCanvas * local, Rect{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y}};
}

Rect RectTransform::LocalRect() const { return Place().rect; }

Affine2 RectTransform::LocalToCanvas() const { return Place().toCanvas; }

Canvas* RectTransform::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
  Placement p = Place();
  const Rect& r = p.rect;
  std::array<Vec2, 4> corners{Vec2{r.x, r.YMax()}, Vec2{r.XMax(), r.YMax()}, Vec2{r.XMax(), r.y},
                              Vec2{r.x, r.y}};
  const Canvas* canvas = GetCanvas();
  for (Vec2& c : corners) {
    c = p.toCanvas.Apply(c);
    if (canvas) c = canvas->CanvasToScreen(c);
  }
  return corners;
}

Rect RectTransform::ScreenRect() const {
  auto corners = ScreenCorners();
  // A turned or mirrored element can have any corner outermost, so all four are compared.
  Vec2 lo = corners[0];
  Vec2 hi = corners[0];
  for (Vec2 c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 RectTransform::ScreenPivot() const {
  Vec2 p = Place().toCanvas.Apply({0.0f, 0.0f});
  const Canvas* canvas = GetCanvas();
  return canvas ? canvas->CanvasToScreen(p) : p;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  Placement p = Place();
  // A zero scale flattens the matrix, which then has no inverse; such an element is never hit.
  if (p.toCanvas.Determinant() == 0.0f) return false;
  const Canvas* canvas = GetCanvas();
  Vec2 canvasPoint = canvas ? canvas->ScreenToCanvas(screen) : screen;
  return p.rect.Contains(p.toCanvas.Inverse().Apply(canvasPoint));
}

void RectTransform::SetStretch(Vec2 newAnchorMin, Vec2 newAnchorMax, Vec2 offsetMin, Vec2 offsetMax) {
  anchorMin = newAnchorMin;
  anchorMax = newAnchorMax;
  // Insets of (10, 10) and (-10, -10) with a centred pivot give a `sizeDelta` of -20 and an
  // `anchoredPosition` of 0 on both axes; `Place` then puts each edge 10 inside the anchors.
  sizeDelta = offsetMax - offsetMin;
  anchoredPosition = {offsetMin.x + sizeDelta.x * pivot.x, offsetMin.y + sizeDelta.y * pivot.y};
}

}  // namespace bw
