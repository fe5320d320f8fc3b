#include "platform/render/AtlasPacker.h"

namespace bw {

AtlasPacker::AtlasPacker(int side) : _side(side > 0 ? side : 1) {}

std::optional<AtlasRect> AtlasPacker::Allocate(int width, int height) {
  if (width <= 0 || height <= 0 || width > _side || height > _side) return std::nullopt;
  // A freed place that fits without wasting more than half of its height.
  for (std::size_t i = 0; i < _freed.size(); ++i) {
    const AtlasRect& slot = _freed[i];
    if (width <= slot.width && height <= slot.height && height * 2 >= slot.height) {
      AtlasRect rect{slot.x, slot.y, width, height};
      // What is left on the right of it stays free.
      if (slot.width - width > 0) {
        _freed[i] = {slot.x + width, slot.y, slot.width - width, slot.height};
      } else {
        _freed.erase(_freed.begin() + static_cast<std::ptrdiff_t>(i));
      }
      ++_used;
      return rect;
    }
  }
  // The first row tall enough (and not much taller) with room on its right.
  for (Shelf& shelf : _shelves) {
    if (height <= shelf.height && height * 2 >= shelf.height && _side - shelf.filled >= width) {
      AtlasRect rect{shelf.filled, shelf.y, width, height};
      shelf.filled += width;
      ++_used;
      return rect;
    }
  }
  const int top = _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height;
  if (_side - top < height) return std::nullopt;
  _shelves.push_back({top, height, width});
  ++_used;
  return AtlasRect{0, top, width, height};
}

void AtlasPacker::Free(const AtlasRect& rect) {
  if (rect.width <= 0 || rect.height <= 0) return;
  _freed.push_back(rect);
  if (_used > 0) --_used;
}

}  // namespace bw
