/*
 * Answers both review steps through the callback queue instead of calling back directly, so a
 * caller's answer runs later, and an empty answer is skipped.
 */
#include "platform/services/LocalStoreReview.h"

#include "platform/core/Log.h"

namespace bw {

void LocalStoreReview::RequestReview(RequestAnswer answer, LifeWatch watch) {
  ++_requests;
  // The count makes each token distinct and non-empty: the first request gets "local-review-1",
  // which the launch check below accepts.
  ReviewInfo info{"local-review-" + std::to_string(_requests)};
  _answers.Post(
      [answer = std::move(answer), info = std::move(info)] {
        if (answer) answer(EReviewError::NoError, info);
      },
      0, std::move(watch));
}

void LocalStoreReview::LaunchReview(const ReviewInfo& info, LaunchAnswer answer, LifeWatch watch) {
  EReviewError error = EReviewError::NoError;
  if (info.token.empty()) {
    error = EReviewError::InvalidRequest;
  } else {
    ++_prompts;
    Log::Info("Review prompt: enjoying Ballworks? Please rate it in your store.");
  }
  _answers.Post(
      [answer = std::move(answer), error] {
        if (answer) answer(error);
      },
      0, std::move(watch));
}

}  // namespace bw
