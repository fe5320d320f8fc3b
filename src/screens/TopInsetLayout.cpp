/*
 * Decides once whether the display has a top inset; until the canvas has a screen, each late
 * update tries again.
 */
#include "screens/TopInsetLayout.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace bw {

void TopInsetLayout::Place() {
  RectTransform* rt = GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
  if (!canvas || !canvas->HasScreen()) return;
  // Set before the inset check, so a display without an inset ends the retries too.
  _placed = true;
  if (SafeArea::HasTopInset(*canvas)) OnTopInset(*rt, *canvas);
}

}  // namespace bw
