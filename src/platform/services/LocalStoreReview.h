#pragma once

#include "platform/services/CallbackQueue.h"
#include "platform/services/IStoreReview.h"

namespace bw {

/// The review service of a build with no store: every request succeeds, and a launch writes
/// the prompt to the log and counts it, then answers on the next frame.
class LocalStoreReview : public IStoreReview {
 public:
  explicit LocalStoreReview(CallbackQueue& answers) : _answers(answers) {}

  void RequestReview(RequestAnswer answer, LifeWatch watch = {}) override;
  void LaunchReview(const ReviewInfo& info, LaunchAnswer answer, LifeWatch watch = {}) override;

  int Requests() const { return _requests; }
  int PromptsShown() const { return _prompts; }

 private:
  CallbackQueue& _answers;
  int _requests = 0;
  int _prompts = 0;
};

}  // namespace bw
