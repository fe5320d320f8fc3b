#pragma once

#include <cstddef>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "platform/di/SignalStream.h"
#include "platform/di/detail/SignalChannel.h"

namespace bw::di {

class Context;

/// Carries the game's signals (small classes, one new object per firing) from who fires them
/// to who subscribed. A signal type must be declared before it is fired or subscribed to;
/// delivery is synchronous, inside `Fire`, in the order of subscription. A scene's bus ends
/// with its scene. Main thread only.
class SignalBus {
 public:
  SignalBus() = default;
  SignalBus(const SignalBus&) = delete;
  SignalBus& operator=(const SignalBus&) = delete;

  /// Makes a bus owned by `context` and binds it there.
  static SignalBus& Install(Context& context);

  /// Declaring one type twice throws `DiError`: two installers that both declare it are a
  /// wiring fault.
  template <typename T>
  void DeclareSignal() {
    if (Find(typeid(T))) ThrowDeclaredTwice(typeid(T));
    _channels.emplace(std::type_index(typeid(T)),
                      std::make_shared<detail::SignalChannel<T>>(SignalName(typeid(T))));
  }
  template <typename T>
  bool IsDeclared() const {
    return Find(typeid(T)) != nullptr;
  }

  /// Delivers `signal` to every subscriber of `T`. Throws `DiError` for an undeclared type;
  /// with no subscriber, writes a warning and does nothing else.
  template <typename T>
  void Fire(const T& signal) {
    FireSignal<T>(signal);
  }
  /// Fires a new `T` made from `args` (`bus.Fire<PauseGame>()`).
  template <typename T, typename... Args>
  void Fire(Args&&... args) {
    FireSignal<T>(T{std::forward<Args>(args)...});
  }

  /// The stream of `T`. Throws `DiError` for an undeclared type.
  template <typename T>
  SignalStream<T> GetStream() {
    auto& slot = _channels.at(Checked(typeid(T)));
    return SignalStream<T>(std::static_pointer_cast<detail::SignalChannel<T>>(slot));
  }

  template <typename T>
  std::size_t SubscriberCount() const {
    detail::SignalChannelBase* channel = Find(typeid(T));
    return channel ? channel->SubscriberCount() : 0;
  }

 private:
  template <typename T>
  void FireSignal(const T& signal) {
    auto& channel = Channel<T>();
    if (channel.Deliver(signal) == 0) WarnUnheard(channel);
  }
  template <typename T>
  detail::SignalChannel<T>& Channel() {
    return static_cast<detail::SignalChannel<T>&>(*_channels.at(Checked(typeid(T))));
  }
  detail::SignalChannelBase* Find(std::type_index type) const;
  /// `type` when declared; throws otherwise.
  std::type_index Checked(std::type_index type) const;
  static std::string SignalName(std::type_index type);
  [[noreturn]] static void ThrowDeclaredTwice(std::type_index type);
  static void WarnUnheard(const detail::SignalChannelBase& channel);

  std::unordered_map<std::type_index, std::shared_ptr<detail::SignalChannelBase>> _channels;
};

}  // namespace bw::di
