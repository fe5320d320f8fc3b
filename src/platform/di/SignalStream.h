#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Recycled.h"
#include "platform/di/SignalSubscription.h"
#include "platform/di/detail/SignalChannel.h"
#include "platform/rx/Observable.h"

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

  /// The same signals as an rx stream, for subscribers that delay them or hand them to the
  /// update pass. The stream stays valid after the bus is gone; it then stays silent.
  rx::Observable<T> AsObservable() const { return rx::Observable<T>(MakeRecycled<Source>(_channel)); }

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
  // Each stream subscriber takes a slot of the channel like any direct subscriber, so the
  // order of subscription holds across both kinds.
  class Link final : public rx::detail::Subscription {
   public:
    Link(std::weak_ptr<detail::SignalChannel<T>> channel, std::uint64_t id)
        : _channel(std::move(channel)), _id(id) {}

   protected:
    void OnDispose() override {
      if (auto channel = _channel.lock()) channel->Remove(_id);
    }

   private:
    std::weak_ptr<detail::SignalChannel<T>> _channel;
    std::uint64_t _id;
  };

  class Source final : public rx::detail::Source<T> {
   public:
    explicit Source(std::weak_ptr<detail::SignalChannel<T>> channel) : _channel(std::move(channel)) {}
    std::shared_ptr<rx::detail::Subscription> Subscribe(std::shared_ptr<rx::detail::Sink<T>> sink) override {
      auto channel = _channel.lock();
      if (!channel) return MakeRecycled<Link>(_channel, 0);
      // The channel keeps the sink; the handler only points at it, so it fits in the handler.
      rx::detail::Sink<T>* target = sink.get();
      std::uint64_t id = channel->Add([target](const T& signal) { target->OnNext(signal); }, std::move(sink));
      return MakeRecycled<Link>(_channel, id);
    }

   private:
    std::weak_ptr<detail::SignalChannel<T>> _channel;
  };

  std::weak_ptr<detail::SignalChannel<T>> _channel;
};

}  // namespace bw::di
