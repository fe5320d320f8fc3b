/*
 * Queues review requests and launches separately, and answers each queue oldest first.
 */
#include "platform/services/RecordingStoreReview.h"

namespace bw {

void RecordingStoreReview::RequestReview(RequestAnswer answer, LifeWatch watch) {
  ++_requests;
  _pendingRequests.push_back({std::move(answer), std::move(watch)});
}

void RecordingStoreReview::LaunchReview(const ReviewInfo& info, LaunchAnswer answer, LifeWatch watch) {
  _launches.push_back(info);
  _pendingLaunches.push_back({std::move(answer), std::move(watch)});
}

bool RecordingStoreReview::AnswerRequest(EReviewError error) {
  if (_pendingRequests.empty()) return false;
  // Taken off the queue before its answer runs, so an answer that asks again only adds to what
  // still waits.
  auto w = std::move(_pendingRequests.front());
  _pendingRequests.erase(_pendingRequests.begin());
  ReviewInfo info;
  // Numbered by requests made so far: with two waiting, the first one answered gets "review-2".
  if (error == EReviewError::NoError) info.token = "review-" + std::to_string(_requests);
  if (w.answer && w.watch.Alive()) w.answer(error, info);
  return true;
}

bool RecordingStoreReview::AnswerLaunch(EReviewError error) {
  if (_pendingLaunches.empty()) return false;
  auto w = std::move(_pendingLaunches.front());
  _pendingLaunches.erase(_pendingLaunches.begin());
  // A launch whose watch has ended is dropped unanswered, yet still returns true.
  if (w.answer && w.watch.Alive()) w.answer(error);
  return true;
}

}  // namespace bw
