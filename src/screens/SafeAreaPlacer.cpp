#include "screens/SafeAreaPlacer.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bw {

void SafeAreaPlacer::Awake() {
  RectTransform* rt = GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
  if (!canvas) return;
  // Safe-area rows count from the top: a top inset is a safe area that starts below row 0.
  if (canvas->SafeArea().y != 0.0f) rt->anchoredPosition = {posX, posY};
}

}  // namespace bw
