/*
 * Runs a review attempt as a routine: a delay, a request for the review info, then a launch with
 * that info. Both service calls answer through a callback that fills an `Answer`, and the routine
 * waits on it before going on.
 */
#include "services/AppReviewer.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/time/AsyncOperation.h"

namespace bw {
namespace {

// One answer of the review service, for a routine to wait on.
struct Answer : AsyncOperation {
  bool done = false;
  EReviewError error = EReviewError::NoError;
  ReviewInfo info;
  bool IsDone() const override { return done; }
};

}  // namespace

void AppReviewer::Inject(di::Optional<IStoreReview> storeReview) { _reviewManager = storeReview; }

void AppReviewer::Review() {
  Log::Info("Asking for Review");
  StartRoutine(RequestAndLaunch());
}

Routine AppReviewer::RequestAndLaunch() {
  co_await WaitForSeconds(kDelaySeconds);
  IStoreReview* client = _reviewManager;
  if (!client) co_return;
  // Shared with the callback, so the answer stays alive as long as either the routine or the
  // callback holds it.
  auto request = std::make_shared<Answer>();
  client->RequestReview(
      [request](EReviewError error, ReviewInfo info) {
        request->error = error;
        request->info = std::move(info);
        // Set last: once the waiting routine sees `done`, the error and the info are already in
        // place.
        request->done = true;
      },
      Watch());
  co_await WaitFor(*request);
  if (request->error != EReviewError::NoError) co_return;

  _reviewInfo = request->info;
  auto launch = std::make_shared<Answer>();
  client->LaunchReview(
      *_reviewInfo,
      [launch](EReviewError error) {
        launch->error = error;
        launch->done = true;
      },
      Watch());
  co_await WaitFor(*launch);
  _reviewInfo.reset();
}

}  // namespace bw
