#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "platform/rx/detail/SubjectState.h"

namespace bw::rx {

/// A stream its owner pushes into. Values go to the subscribers synchronously, in subscription
/// order. A handler may subscribe, dispose (itself or others) or drop the subject during a
/// delivery: a subscriber removed is not called again, one added hears from the next value on.
/// A subject is never completed; its subscriptions end when disposed or when it goes away.
template <class T>
class Subject {
 public:
  Subject() : _state(std::make_shared<detail::SubjectState<T>>()) {}
  Subject(Subject&&) noexcept = default;
  Subject& operator=(Subject&&) noexcept = default;
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value) {
    if (_state) _state->OnNext(value);
  }
  void OnNext() requires std::same_as<T, Unit> { OnNext(Unit{}); }

  /// The read-only view handed to others.
  Observable<T> AsObservable() const { return Observable<T>(_state); }

  template <class F>
  [[nodiscard]] Disposable Subscribe(F&& onNext) const {
    return AsObservable().Subscribe(std::forward<F>(onNext));
  }

  bool HasObservers() const { return _state && _state->HasObservers(); }

 private:
  std::shared_ptr<detail::SubjectState<T>> _state;
};

}  // namespace bw::rx
