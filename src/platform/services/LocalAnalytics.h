#pragma once

#include <filesystem>
#include <vector>

#include "platform/services/IAnalytics.h"

namespace bw {

/// Analytics kept on the machine: events are queued and `Flush` appends each as one JSON line
/// (`{"event":"HintUsed","params":{"SceneName":"4","HintNumber":1,...}}`, parameters in
/// order) to `analytics.jsonl` in the data folder. The file keeps the newest events within
/// `kMaxFileBytes`: the oldest whole lines go first. Every flush replaces the file atomically.
/// A flush that cannot write keeps the queue and throws, so nothing is lost and the caller's
/// guard logs why.
class LocalAnalytics : public IAnalytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr std::size_t kMaxFileBytes = 1u << 20;

  explicit LocalAnalytics(std::filesystem::path dataFolder, std::size_t maxFileBytes = kMaxFileBytes)
      : _folder(std::move(dataFolder)), _maxFileBytes(maxFileBytes) {}

  /// Done at once; fails when the data folder cannot be made.
  std::shared_ptr<ServiceOperation> Initialize() override;
  void CustomEvent(const std::string& name, AnalyticsParams params) override;
  void Flush() override;

  std::filesystem::path File() const { return _folder / kFileName; }
  std::size_t Queued() const { return _queue.size(); }

 private:
  std::filesystem::path _folder;
  std::size_t _maxFileBytes;
  std::vector<AnalyticsEvent> _queue;
};

}  // namespace bw
