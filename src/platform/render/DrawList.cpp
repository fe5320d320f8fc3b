#include "platform/render/DrawList.h"

#include <algorithm>
#include <tuple>

namespace bw {

void DrawList::Sort() {
  // The creation order makes every key unique, so an unstable sort is stable in effect and,
  // unlike std::stable_sort, needs no scratch memory.
  std::sort(_items.begin(), _items.end(), [](const DrawItem& a, const DrawItem& b) {
    return std::tie(a.sortingOrder, a.creationOrder, a.part) <
           std::tie(b.sortingOrder, b.creationOrder, b.part);
  });
}

}  // namespace bw
