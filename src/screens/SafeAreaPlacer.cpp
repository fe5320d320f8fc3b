#include "screens/SafeAreaPlacer.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace bw {

void SafeAreaPlacer::Place() {
  RectTransform* rt = GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
  if (!canvas || !canvas->HasScreen()) return;
  _placed = true;
  if (SafeArea::HasTopInset(*canvas)) rt->anchoredPosition = {posX, posY};
}

}  // namespace bw
