#pragma once

#include <filesystem>
#include <vector>

#include "platform/services/IAnalytics.h"

namespace bw {

/// Analytics kept on the machine: events are queued and `Flush` appends each as one JSON line
/// (`{"event":"HintUsed","params":{"SceneName":"4","HintNumber":1,...}}`, parameters in
/// order) to `analytics.jsonl` in the data folder. A flush that cannot write keeps the queue
/// and throws, so nothing is lost and the caller's guard logs why.
class LocalAnalytics : public IAnalytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  explicit LocalAnalytics(std::filesystem::path dataFolder) : _folder(std::move(dataFolder)) {}

  /// Done at once; fails when the data folder cannot be made.
  std::shared_ptr<ServiceOperation> Initialize() override;
  void CustomEvent(const std::string& name, AnalyticsParams params) override;
  void Flush() override;

  std::filesystem::path File() const { return _folder / kFileName; }
  std::size_t Queued() const { return _queue.size(); }

 private:
  std::filesystem::path _folder;
  std::vector<AnalyticsEvent> _queue;
};

}  // namespace bw
