#include "screens/SafeAreaFitter.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace bw {

void SafeAreaFitter::Awake() {
  RectTransform* rt = GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
  if (!canvas || !SafeArea::HasTopInset(*canvas)) return;
  SafeArea::Anchors(*canvas, rt->anchorMin, rt->anchorMax);
}

}  // namespace bw
