#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/di/detail/SignalChannel.h"

namespace bw::di {

/// Owns one subscription to a signal. Move-only; letting it go disposes it, so a handler never
/// outlives the component that keeps its handle. `Dispose` is idempotent, safe from inside the
/// very delivery it stops (no signal reaches the handler afterwards), and safe after the bus
/// is gone.
class [[nodiscard]] SignalSubscription {
 public:
  SignalSubscription() = default;
  SignalSubscription(std::weak_ptr<detail::SignalChannelBase> channel, std::uint64_t id)
      : _channel(std::move(channel)), _id(id) {}
  ~SignalSubscription() { Dispose(); }

  SignalSubscription(SignalSubscription&& other) noexcept
      : _channel(std::move(other._channel)), _id(std::exchange(other._id, 0)) {}
  SignalSubscription& operator=(SignalSubscription&& other) noexcept {
    if (this != &other) {
      Dispose();
      _channel = std::move(other._channel);
      _id = std::exchange(other._id, 0);
    }
    return *this;
  }
  SignalSubscription(const SignalSubscription&) = delete;
  SignalSubscription& operator=(const SignalSubscription&) = delete;

  void Dispose() {
    if (_id == 0) return;
    if (auto channel = _channel.lock()) channel->Remove(_id);
    _channel.reset();
    _id = 0;
  }
  /// True once disposed, and for an empty handle.
  bool IsDisposed() const { return _id == 0; }

 private:
  std::weak_ptr<detail::SignalChannelBase> _channel;
  std::uint64_t _id = 0;
};

}  // namespace bw::di
