#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace bw {

/// Identifies one subscription to a gesture event; 0 is none.
using GestureSubscription = std::uint32_t;

/// A list of handlers called synchronously, in subscription order, when a gesture fires.
/// Handlers may subscribe and unsubscribe from inside a call: a handler removed during a fire
/// is not called again, one added during a fire is first called by the next fire.
/// The owner of a subscription must unsubscribe before whatever its handler captures dies.
template <typename T>
class GestureEvent {
 public:
  using Handler = std::function<void(const T&)>;

  GestureEvent() = default;
  GestureEvent(const GestureEvent&) = delete;
  GestureEvent& operator=(const GestureEvent&) = delete;

  GestureSubscription Subscribe(Handler handler) {
    GestureSubscription id = _nextId++;
    if (_nextId == 0) _nextId = 1;
    (_firing > 0 ? _pending : _slots).push_back({id, std::move(handler)});
    return id;
  }

  /// Unknown or already removed ids are ignored.
  void Unsubscribe(GestureSubscription id) {
    if (id == 0) return;
    for (auto& slot : _slots) {
      if (slot.id == id) {
        slot.id = 0;
        _hasHoles = true;
      }
    }
    for (auto& slot : _pending) {
      if (slot.id == id) slot.id = 0;
    }
    Compact();
  }

  void Fire(const T& value) {
    ++_firing;
    // Handlers are called in place: additions wait in `_pending`, removals only clear the id,
    // so the slots do not move while one of them runs.
    const std::size_t count = _slots.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (_slots[i].id != 0) _slots[i].handler(value);
    }
    --_firing;
    Compact();
  }

  std::size_t SubscriberCount() const {
    std::size_t n = 0;
    for (auto& slot : _slots) n += slot.id != 0;
    for (auto& slot : _pending) n += slot.id != 0;
    return n;
  }

 private:
  struct Slot {
    GestureSubscription id;
    Handler handler;
  };

  void Compact() {
    if (_firing > 0) return;
    if (_hasHoles) {
      _slots.erase(std::remove_if(_slots.begin(), _slots.end(), [](const Slot& s) { return s.id == 0; }),
                   _slots.end());
      _hasHoles = false;
    }
    for (auto& slot : _pending) {
      if (slot.id != 0) _slots.push_back(std::move(slot));
    }
    _pending.clear();
  }

  std::vector<Slot> _slots;
  std::vector<Slot> _pending;
  GestureSubscription _nextId = 1;
  int _firing = 0;
  bool _hasHoles = false;
};

}  // namespace bw
