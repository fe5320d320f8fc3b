/*
 * Names the review result codes; a value outside the enum reads as INTERNAL_ERROR, so it cannot
 * pass for success.
 */
#include "platform/services/IStoreReview.h"

namespace bw {

std::string_view ToString(EReviewError error) {
  switch (error) {
    case EReviewError::NoError:
      return "NO_ERROR";
    case EReviewError::Unavailable:
      return "UNAVAILABLE";
    case EReviewError::InvalidRequest:
      return "INVALID_REQUEST";
    case EReviewError::InternalError:
      return "INTERNAL_ERROR";
  }
  return "INTERNAL_ERROR";
}

}  // namespace bw
