#pragma once

#include "platform/di/Optional.h"
#include "platform/scene/Component.h"

namespace bw {

class IAnalytics;

/// Starts the analytics service when it starts. Events are not held back until the start-up is
/// done: senders record theirs at once and the service queues them.
class AnalyticsManager : public Component {
 public:
  void Inject(di::Optional<IAnalytics> analytics);

 protected:
  void Start() override;

 private:
  Routine Initialize();

  IAnalytics* _analytics = nullptr;
};

}  // namespace bw
