#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/IAnalytics.h"

namespace bw {

/// The analytics service of tests: keeps every event, the flushes, and which events each
/// flush sent. It can be made to throw, to show that callers guard their calls.
class RecordingAnalytics : public IAnalytics {
 public:
  /// The operation stays running until the test ends it (`Succeed` or `Fail`).
  std::shared_ptr<ServiceOperation> Initialize() override;
  void CustomEvent(const std::string& name, AnalyticsParams params) override;
  void Flush() override;

  const std::vector<AnalyticsEvent>& Events() const { return _events; }
  /// Names of the events recorded, in order.
  std::vector<std::string> EventNames() const;
  /// Events recorded since the last flush.
  std::size_t Unflushed() const { return _events.size() - _flushedCount; }
  /// How many events had been sent after each flush.
  const std::vector<std::size_t>& Flushes() const { return _flushes; }
  const std::shared_ptr<ServiceOperation>& LastInitialization() const { return _init; }

  /// From now on `CustomEvent` (and `Flush`) throw std::runtime_error with `message`; an empty
  /// message stops it.
  void ThrowOnEvent(std::string message) { _throwEvent = std::move(message); }
  void ThrowOnFlush(std::string message) { _throwFlush = std::move(message); }

 private:
  std::vector<AnalyticsEvent> _events;
  std::vector<std::size_t> _flushes;
  std::size_t _flushedCount = 0;
  std::shared_ptr<ServiceOperation> _init;
  std::string _throwEvent;
  std::string _throwFlush;
};

}  // namespace bw
