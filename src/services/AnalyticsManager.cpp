/*
 * Runs the analytics service's start-up in a routine and logs a failure rather than passing it on.
 */
#include "services/AnalyticsManager.h"

#include "platform/core/Log.h"
#include "platform/services/Guarded.h"
#include "platform/services/IAnalytics.h"

namespace bw {

void AnalyticsManager::Inject(di::Optional<IAnalytics> analytics) { _analytics = analytics; }

void AnalyticsManager::Start() {
  if (_analytics) StartRoutine(Initialize());
}

Routine AnalyticsManager::Initialize() {
  std::shared_ptr<ServiceOperation> operation;
  // A call that fails under the guard and one that hands back no operation both end here, so the
  // wait below has an operation to dereference.
  if (!Guarded("analytics start-up", [&] { operation = _analytics->Initialize(); }) || !operation) co_return;
  co_await WaitFor(*operation);
  if (operation->Failed()) Log::Error("analytics start-up failed: " + operation->Error());
}

}  // namespace bw
