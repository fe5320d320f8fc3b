#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Recycled.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/detail/Operators.h"
#include "platform/rx/detail/Sink.h"

namespace bw::rx {

/// A read-only view of a stream: callers can subscribe but not push. The timed operators
/// (Delay, Throttle, ObserveOnMainThread) count game time on the frame scheduler they are given
/// (a component passes its engine's `Streams()`), so a paused game holds their values back;
/// given none they bind to FrameScheduler::Current() when subscribed. Main thread only.
template <class T>
class Observable {
 public:
  using ValueType = T;

  /// An empty stream: subscribing to it gives an empty handle.
  Observable() = default;
  explicit Observable(std::shared_ptr<detail::Source<T>> source) : _source(std::move(source)) {}

  /// Calls `onNext(value)` (or `onNext()`, for handlers that ignore the value) for every value,
  /// synchronously, in subscription order. The subscription ends when the handle is disposed or
  /// dropped.
  template <class F>
  [[nodiscard]] Disposable Subscribe(F&& onNext) const {
    if (!_source) return {};
    std::function<void(const T&)> handler;
    if constexpr (std::is_invocable_v<F&, const T&>) {
      handler = std::forward<F>(onNext);
    } else {
      static_assert(std::is_invocable_v<F&>, "a handler takes the value or nothing");
      handler = [f = std::forward<F>(onNext)](const T&) mutable { f(); };
    }
    return Disposable(_source->Subscribe(MakeRecycled<detail::HandlerSink<T>>(std::move(handler))));
  }

  /// Passes each value on `seconds` of game time after it arrived.
  Observable Delay(double seconds, FrameScheduler* scheduler = nullptr) const {
    return Staged<detail::DelayStage<T>>(detail::Timing{seconds, scheduler});
  }

  /// A debounce: acts once, `seconds` of game time after the last value of a burst, passing
  /// that last value. Values less than `seconds` apart belong to one burst.
  Observable Throttle(double seconds, FrameScheduler* scheduler = nullptr) const {
    return Staged<detail::ThrottleStage<T>>(detail::Timing{seconds, scheduler});
  }

  /// Queues each value and passes it on at the main update pass (FrameScheduler::DrainMainThread).
  Observable ObserveOnMainThread(FrameScheduler* scheduler = nullptr) const {
    return Staged<detail::MainThreadStage<T>>(detail::Timing{0.0, scheduler});
  }

  /// Passes on only the values for which `predicate` holds.
  Observable Where(std::function<bool(const T&)> predicate) const {
    return Staged<detail::WhereStage<T>>(std::move(predicate));
  }

  /// Passes on `map(value)` for every value.
  template <class F>
  auto Select(F map) const {
    using Out = std::decay_t<std::invoke_result_t<F&, const T&>>;
    using Map = std::function<Out(const T&)>;
    if (!_source) return Observable<Out>();
    return Observable<Out>(MakeRecycled<detail::StageSource<detail::SelectStage<T, Out>, T, Out, Map>>(
        _source, Map(std::move(map))));
  }

 private:
  template <class StageT, class Param>
  Observable Staged(Param param) const {
    if (!_source) return {};
    return Observable(MakeRecycled<detail::StageSource<StageT, T, T, Param>>(_source, std::move(param)));
  }

  std::shared_ptr<detail::Source<T>> _source;
};

}  // namespace bw::rx
