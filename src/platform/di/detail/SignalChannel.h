#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Recycled.h"

namespace bw::di::detail {

/// The subscribers of one signal type.
class SignalChannelBase {
 public:
  explicit SignalChannelBase(std::string signalName) : _signalName(std::move(signalName)) {}
  virtual ~SignalChannelBase() = default;
  virtual void Remove(std::uint64_t id) = 0;
  virtual std::size_t SubscriberCount() const = 0;
  const std::string& SignalName() const { return _signalName; }

 private:
  std::string _signalName;
};

/// Subscribers in the order they came. A delivery reaches those subscribed when it began and
/// still subscribed when their turn comes; each subscriber lives in a slot of its own, so a
/// handler may subscribe, dispose (itself too) or fire again while it runs.
template <typename T>
class SignalChannel final : public SignalChannelBase {
 public:
  using Handler = std::function<void(const T&)>;
  using SignalChannelBase::SignalChannelBase;

  /// `keepAlive` is held as long as the subscription lasts (what the handler points at).
  std::uint64_t Add(Handler handler, std::shared_ptr<void> keepAlive = {}) {
    std::uint64_t id = _nextId++;
    _slots.push_back(MakeRecycled<Slot>(Slot{id, std::move(handler), std::move(keepAlive), true}));
    return id;
  }

  void Remove(std::uint64_t id) override {
    for (std::size_t i = 0; i < _slots.size(); ++i) {
      if (_slots[i]->id != id) continue;
      if (_depth > 0) {
        // The handler may be the one running: free it once the delivery is over.
        _slots[i]->live = false;
        _holes = true;
      } else {
        _slots.erase(_slots.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return;
    }
  }

  std::size_t SubscriberCount() const override {
    std::size_t live = 0;
    for (auto& slot : _slots) live += slot->live ? 1 : 0;
    return live;
  }

  /// Returns how many subscribers received the signal.
  std::size_t Deliver(const T& signal) {
    struct Depth {
      SignalChannel& channel;
      explicit Depth(SignalChannel& c) : channel(c) { ++channel._depth; }
      ~Depth() {
        if (--channel._depth == 0) channel.Compact();
      }
    } depth(*this);
    std::size_t delivered = 0;
    std::size_t count = _slots.size();
    for (std::size_t i = 0; i < count; ++i) {
      Slot& slot = *_slots[i];
      if (!slot.live) continue;
      ++delivered;
      slot.handler(signal);
    }
    return delivered;
  }

 private:
  struct Slot {
    std::uint64_t id;
    Handler handler;
    std::shared_ptr<void> keepAlive;
    bool live;
  };

  void Compact() {
    if (!_holes) return;
    std::erase_if(_slots, [](const std::shared_ptr<Slot>& slot) { return !slot->live; });
    _holes = false;
  }

  // Each slot on a block of its own, so a running handler stays put while others come and go.
  std::vector<std::shared_ptr<Slot>> _slots;
  std::uint64_t _nextId = 1;
  int _depth = 0;
  bool _holes = false;
};

}  // namespace bw::di::detail
