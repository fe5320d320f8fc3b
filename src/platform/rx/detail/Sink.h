#pragma once

#include <memory>

#include "platform/rx/detail/Subscription.h"

namespace bw::rx::detail {

/// Receives the values of a stream.
template <class T>
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void OnNext(const T& value) = 0;
};

/// Where values come from: a subject or an operator standing in front of one.
template <class T>
class Source {
 public:
  virtual ~Source() = default;
  /// Connects `sink`; disposing the returned link disconnects it.
  virtual std::shared_ptr<Subscription> Subscribe(std::shared_ptr<Sink<T>> sink) = 0;
};

}  // namespace bw::rx::detail
