#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Recycled.h"

namespace bw::rx::detail {

/// A FIFO that keeps its storage: once it has grown to the busiest burst, pushing and popping
/// never touch the heap again (a deque would free and refill blocks as it moves along).
template <class T>
class RingBuffer {
 public:
  bool Empty() const { return _count == 0; }
  std::size_t Size() const { return _count; }

  /// Makes room for `n` values now, so that the first burst finds it ready.
  void Reserve(std::size_t n) {
    while (_slots.size() < n) Grow();
  }

  void Push(T value) {
    if (_count == _slots.size()) Grow();
    _slots[(_head + _count) & (_slots.size() - 1)].emplace(std::move(value));
    ++_count;
  }

  /// The oldest value, taken out. Must not be called when empty.
  T Pop() {
    std::optional<T>& slot = _slots[_head];
    T value = std::move(*slot);
    slot.reset();
    _head = (_head + 1) & (_slots.size() - 1);
    --_count;
    return value;
  }

  void Clear() {
    while (_count > 0) Pop();
    _head = 0;
  }

 private:
  using Slots = std::vector<std::optional<T>, RecyclingAllocator<std::optional<T>>>;

  void Grow() {
    Slots bigger(_slots.empty() ? 8 : _slots.size() * 2);
    for (std::size_t i = 0; i < _count; ++i) bigger[i] = std::move(_slots[(_head + i) & (_slots.size() - 1)]);
    _slots = std::move(bigger);
    _head = 0;
  }

  // Size a power of two; on recycled blocks, so that the buffer of a stage subscribed again
  // (a respawned ball's) takes the storage an earlier one gave back.
  Slots _slots;
  std::size_t _head = 0;
  std::size_t _count = 0;
};

}  // namespace bw::rx::detail
