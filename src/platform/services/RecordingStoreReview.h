#pragma once

#include <string>
#include <vector>

#include "platform/services/IStoreReview.h"

namespace bw {

/// The review service of tests: counts requests and launches and answers only when told.
class RecordingStoreReview : public IStoreReview {
 public:
  void RequestReview(RequestAnswer answer, LifeWatch watch = {}) override;
  void LaunchReview(const ReviewInfo& info, LaunchAnswer answer, LifeWatch watch = {}) override;

  int Requests() const { return _requests; }
  /// Review information of every launch, in order.
  const std::vector<ReviewInfo>& Launches() const { return _launches; }

  /// Answers the oldest waiting request; `NoError` hands over information "review-<n>".
  bool AnswerRequest(EReviewError error);
  bool AnswerLaunch(EReviewError error);

 private:
  template <typename A>
  struct Waiting {
    A answer;
    LifeWatch watch;
  };
  int _requests = 0;
  std::vector<ReviewInfo> _launches;
  std::vector<Waiting<RequestAnswer>> _pendingRequests;
  std::vector<Waiting<LaunchAnswer>> _pendingLaunches;
};

}  // namespace bw
