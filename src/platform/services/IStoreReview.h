#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Lifetime.h"

namespace bw {

/// `NoError` is the one code that means the step worked.
enum class EReviewError { NoError, Unavailable, InvalidRequest, InternalError };

std::string_view ToString(EReviewError error);

/// What the request step hands to the launch step; opaque to the game.
struct ReviewInfo {
  std::string token;
};

/// The in-app store-review service: a request step that yields review information, then a
/// launch step that shows the service's rating prompt with it. The game learns nothing about
/// whether the prompt was shown or what the player did. Answers arrive later on the main
/// thread; an answer whose watch died is dropped.
class IStoreReview {
 public:
  using RequestAnswer = std::function<void(EReviewError error, ReviewInfo info)>;
  using LaunchAnswer = std::function<void(EReviewError error)>;

  virtual ~IStoreReview() = default;
  virtual void RequestReview(RequestAnswer answer, LifeWatch watch = {}) = 0;
  /// `info` must come from a request that answered `NoError`.
  virtual void LaunchReview(const ReviewInfo& info, LaunchAnswer answer, LifeWatch watch = {}) = 0;
};

}  // namespace bw
