/*
 * Records events and flushes in memory, throwing before anything is recorded while a message is
 * set.
 */
#include "platform/services/RecordingAnalytics.h"

#include <stdexcept>

namespace bw {

std::shared_ptr<ServiceOperation> RecordingAnalytics::Initialize() {
  _init = std::make_shared<ServiceOperation>();
  return _init;
}

void RecordingAnalytics::CustomEvent(const std::string& name, AnalyticsParams params) {
  if (!_throwEvent.empty()) throw std::runtime_error(_throwEvent);
  _events.push_back({name, std::move(params)});
}

void RecordingAnalytics::Flush() {
  if (!_throwFlush.empty()) throw std::runtime_error(_throwFlush);
  // Flushes store running totals, not batch sizes: three events, a flush, two more and another
  // flush give 3 and 5.
  _flushedCount = _events.size();
  _flushes.push_back(_flushedCount);
}

std::vector<std::string> RecordingAnalytics::EventNames() const {
  std::vector<std::string> out;
  for (const auto& e : _events) out.push_back(e.name);
  return out;
}

}  // namespace bw
