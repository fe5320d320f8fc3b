#pragma once

#include <memory>
#include <string>

#include "platform/services/AnalyticsValue.h"
#include "platform/services/ServiceOperation.h"

namespace bw {

/// The analytics service: named events with typed parameters, queued and sent on `Flush`.
/// Events may be recorded before the start-up is done; they wait in the queue. Any call may
/// throw when the service breaks: callers run them under `Guarded`.
class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  /// Starts the service; the operation ends (perhaps on a later frame) done or failed.
  virtual std::shared_ptr<ServiceOperation> Initialize() = 0;
  virtual void CustomEvent(const std::string& name, AnalyticsParams params) = 0;
  /// Sends every queued event now.
  virtual void Flush() = 0;
};

}  // namespace bw
