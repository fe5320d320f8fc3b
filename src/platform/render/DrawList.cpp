#include "platform/render/DrawList.h"

#include <algorithm>
#include <tuple>

namespace bw {

void DrawList::Sort() {
  auto before = [](const DrawItem& a, const DrawItem& b) {
    return std::tie(a.sortingOrder, a.creationOrder, a.part) <
           std::tie(b.sortingOrder, b.creationOrder, b.part);
  };
  // Renderers come in the roster's order, which is mostly the drawing order already: a board
  // where nothing came, went or changed order costs one pass. The creation order makes every
  // key unique, so an unstable sort is stable in effect and, unlike std::stable_sort, needs no
  // scratch memory.
  if (!std::is_sorted(_items.begin(), _items.end(), before)) std::sort(_items.begin(), _items.end(), before);
}

}  // namespace bw
