#pragma once

#include <optional>

#include "platform/di/Optional.h"
#include "platform/scene/Component.h"
#include "platform/services/IStoreReview.h"

namespace bw {

/// Asks the store's in-app review service for its rating prompt. It does not decide when: the
/// game status asks at most once per run. A failed request launches nothing; a failed launch is
/// ignored. The game never learns whether a prompt was shown.
class AppReviewer : public Component {
 public:
  /// Half a second of game time between the request and the review flow, so the prompt does
  /// not land on the scene's first frame; a pause holds it back.
  static constexpr float kDelaySeconds = 0.5f;

  void Inject(di::Optional<IStoreReview> storeReview);

  /// Starts a new review attempt (each call its own). Needs the component to be live.
  void Review();

 private:
  Routine RequestAndLaunch();

  // The review client: the service's own client object, made by the platform layer.
  IStoreReview* _reviewManager = nullptr;
  // Held only between a successful request and the end of its launch.
  std::optional<ReviewInfo> _reviewInfo;
};

}  // namespace bw
