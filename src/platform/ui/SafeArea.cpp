#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bw {

void SafeArea::Apply() {
  RectTransform* rt = GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
  if (!canvas) return;
  Vec2 lo, hi;
  Anchors(*canvas, lo, hi);
  rt->SetStretch(lo, hi);
}

void SafeArea::Anchors(const Canvas& canvas, Vec2& anchorMin, Vec2& anchorMax) {
  const float w = static_cast<float>(canvas.ScreenSize().width);
  const float h = static_cast<float>(canvas.ScreenSize().height);
  const Rect& safe = canvas.SafeArea();
  anchorMin = {std::clamp(safe.x / w, 0.0f, 1.0f), std::clamp(safe.y / h, 0.0f, 1.0f)};
  anchorMax = {std::clamp(safe.XMax() / w, 0.0f, 1.0f), std::clamp(safe.YMax() / h, 0.0f, 1.0f)};
}

bool SafeArea::HasTopInset(const Canvas& canvas) {
  // The safe area counts rows from the bottom, y up: its top edge lies below the screen's.
  return canvas.SafeArea().YMax() < static_cast<float>(canvas.ScreenSize().height);
}

}  // namespace bw
