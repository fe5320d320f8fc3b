#include "screens/SafeAreaFitter.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace bw {

void SafeAreaFitter::Place() {
  RectTransform* rt = GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
  if (!canvas || !canvas->HasScreen()) return;
  _placed = true;
  if (SafeArea::HasTopInset(*canvas)) SafeArea::Anchors(*canvas, rt->anchorMin, rt->anchorMax);
}

}  // namespace bw
