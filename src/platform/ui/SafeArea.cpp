#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bw {

void SafeArea::Apply() {
  RectTransform* rt = GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
  if (!canvas) return;
  const float w = static_cast<float>(canvas->ScreenSize().width);
  const float h = static_cast<float>(canvas->ScreenSize().height);
  const Rect& safe = canvas->SafeArea();
  Vec2 lo{std::clamp(safe.x / w, 0.0f, 1.0f), std::clamp(safe.y / h, 0.0f, 1.0f)};
  Vec2 hi{std::clamp(safe.XMax() / w, 0.0f, 1.0f), std::clamp(safe.YMax() / h, 0.0f, 1.0f)};
  rt->SetStretch(lo, hi);
}

}  // namespace bw
