#include "screens/SafeAreaFitter.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bw {

void SafeAreaFitter::Awake() {
  RectTransform* rt = GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
  if (!canvas) return;
  const float w = static_cast<float>(canvas->ScreenSize().width);
  const float h = static_cast<float>(canvas->ScreenSize().height);
  const Rect& safe = canvas->SafeArea();
  // The safe area counts rows from the top of the screen, anchors from the bottom: its top
  // edge reaches the screen's top exactly when it starts at row 0.
  if (safe.y == 0.0f) return;
  rt->anchorMin = {safe.x / w, (h - safe.YMax()) / h};
  rt->anchorMax = {safe.XMax() / w, (h - safe.y) / h};
}

}  // namespace bw
