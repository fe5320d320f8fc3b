#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Log.h"
#include "platform/di/SignalSubscription.h"
#include "platform/di/detail/SignalChannel.h"

namespace bw::di {

/// The read-only stream of one signal type, as the bus hands it out. Subscribers only
/// subscribe: `Subscribe(handler)` returns a move-only handle that ends the subscription when
/// disposed or let go. Handlers receive `const T&` synchronously, inside `Fire`, in the order
/// they subscribed. Whatever replaces this type must offer exactly that.
template <typename T>
class SignalStream {
 public:
  using Handler = std::function<void(const T&)>;

  explicit SignalStream(std::weak_ptr<detail::SignalChannel<T>> channel) : _channel(std::move(channel)) {}

  /// A stream whose bus is gone takes the subscription as an error line and an empty handle.
  SignalSubscription Subscribe(Handler handler) const {
    auto channel = _channel.lock();
    if (!channel) {
      Log::Error("A signal stream was subscribed to after its signal bus was destroyed");
      return {};
    }
    std::uint64_t id = channel->Add(std::move(handler));
    return SignalSubscription(std::weak_ptr<detail::SignalChannelBase>(channel), id);
  }

 private:
  std::weak_ptr<detail::SignalChannel<T>> _channel;
};

}  // namespace bw::di
