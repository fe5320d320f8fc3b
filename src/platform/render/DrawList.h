#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

namespace bw {

class Sprite;

/// What a renderer draws when it has no sprite: nothing, a filled rectangle, or a filled
/// circle (an ellipse when its box is not square).
enum class EShape { None, Rect, Circle };

/// One picture of one frame: a sprite (or a plain shape) placed by its four corners in world
/// units and tinted.
struct DrawItem {
  /// Shown when set; otherwise `shape` is filled with `color`.
  const Sprite* sprite = nullptr;
  EShape shape = EShape::Rect;
  /// Where the picture's top-left, top-right, bottom-right and bottom-left corners land. Any
  /// parallelogram: rotation, scale and mirroring are already in it.
  std::array<Vec2, 4> corners{};
  Color color = Color::White();
  int sortingOrder = 0;
  /// The renderer's creation order, which settles ties between equal sorting orders.
  std::uint64_t creationOrder = 0;
  /// The item's place among several items of one renderer.
  std::uint32_t part = 0;
};

/// The frame's pictures in drawing order: lower sorting orders first, then older renderers
/// first. Built once a frame into buffers it keeps, so a steady frame allocates nothing.
///
/// Items point at sprites their renderers hold: a list is good until game code runs again.
class DrawList {
 public:
  DrawList() { _items.reserve(256); }

  void Clear() { _items.clear(); }
  void Add(const DrawItem& item) { _items.push_back(item); }
  /// Puts the items in drawing order.
  void Sort();

  std::span<const DrawItem> Items() const { return _items; }
  std::size_t Size() const { return _items.size(); }
  bool Empty() const { return _items.empty(); }

 private:
  std::vector<DrawItem> _items;
};

}  // namespace bw
