/*
 * Walks through the two steps of a store review: a request answers with a ReviewInfo, which is
 * then handed to the launch. Both answers wait for the queue to advance.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Log.h"
#include "platform/services/LocalStoreReview.h"

namespace bw {
namespace {

TEST(LocalStoreReview, RequestThenLaunchShowsThePromptOnce) {
  CallbackQueue queue;
  LocalStoreReview review(queue);
  std::optional<ReviewInfo> info;
  review.RequestReview([&](EReviewError error, ReviewInfo i) {
    EXPECT_EQ(error, EReviewError::NoError);
    info = i;
  });
  EXPECT_FALSE(info);
  queue.Advance(0);
  ASSERT_TRUE(info);

  CapturedLog log;
  std::optional<EReviewError> launched;
  review.LaunchReview(*info, [&](EReviewError error) { launched = error; });
  queue.Advance(0);
  EXPECT_EQ(launched, EReviewError::NoError);
  EXPECT_EQ(review.PromptsShown(), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Review prompt"));

  // A ReviewInfo that came from no request is turned down, and the count of prompts stays at 1.
  review.LaunchReview(ReviewInfo{}, [&](EReviewError error) { launched = error; });
  queue.Advance(0);
  EXPECT_EQ(launched, EReviewError::InvalidRequest);
  EXPECT_EQ(review.PromptsShown(), 1);
}

}  // namespace
}  // namespace bw
