#include "screens/SafeAreaPlacer.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace bw {

void SafeAreaPlacer::Awake() {
  RectTransform* rt = GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
  if (canvas && SafeArea::HasTopInset(*canvas)) rt->anchoredPosition = {posX, posY};
}

}  // namespace bw
