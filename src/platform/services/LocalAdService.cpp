/*
 * Plays the part of an ad network with timers on the callback queue. A placement enters the loaded
 * set when its load answer runs, Show takes it out and queues a start and an end, and Finish
 * clears the showing state and reports. Answers that change the service's own state are queued
 * under its own lifetime and test the listener's watch inside, so a dead listener loses its call
 * but the state still moves on; pure notifications are queued under the listener's watch.
 */
#include "platform/services/LocalAdService.h"

#include <utility>

#include "platform/core/Log.h"

namespace bw {

void LocalAdService::Initialize(const std::string& gameId, bool testMode, IAdInitializationListener& listener,
                                LifeWatch watch) {
  (void)testMode;  // The house video is the same in test mode: it pays nothing either way.
  if (gameId.empty()) {
    // The listener is captured by reference, so it must outlive the answer or be covered by the
    // watch that the queue tests before the call.
    _answers.Post(
        [&listener] {
          listener.OnInitializationFailed(EAdInitializationError::InvalidArgument, "no game identifier");
        },
        0, watch);
    return;
  }
  if (_initializing || _initialized) {
    Log::Warning("The ad service was started twice; the second start is ignored");
  }
  _initializing = true;
  _answers.Post(
      [this, &listener, watch] {
        // Set in the queued answer, not in the call, so a Load made in the same frame as
        // Initialize is still answered with NotInitialized.
        _initialized = true;
        if (watch.Alive()) listener.OnInitializationComplete();
      },
      0, _life.Watch());
}

void LocalAdService::Load(const std::string& placement, IAdLoadListener& listener, LifeWatch watch) {
  if (placement.empty()) {
    _answers.Post(
        [&listener] { listener.OnAdFailedToLoad("", EAdLoadError::InvalidArgument, "no placement"); }, 0,
        watch);
    return;
  }
  if (!_initialized) {
    _answers.Post(
        [&listener, placement] {
          listener.OnAdFailedToLoad(placement, EAdLoadError::NotInitialized,
                                    "the ad service was not started");
        },
        0, watch);
    return;
  }
  _answers.Post(
      [this, &listener, placement, watch] {
        // The set holds a placement once: two loads followed by two shows give one video and one
        // NotReady.
        _loaded.insert(placement);
        if (watch.Alive()) listener.OnAdLoaded(placement);
      },
      _options.loadSeconds, _life.Watch());
}

void LocalAdService::Show(const std::string& placement, IAdShowListener& listener, LifeWatch watch) {
  auto fail = [&](EAdShowError error, const char* message) {
    _answers.Post(
        [&listener, placement, error, message] { listener.OnShowFailure(placement, error, message); }, 0,
        watch);
  };
  if (!_initialized) return fail(EAdShowError::NotInitialized, "the ad service was not started");
  if (_showing) return fail(EAdShowError::AlreadyShowing, "a video is already showing");
  // The erase both tests and uses up the load. It comes last so that a show refused because
  // another video is running leaves the placement loaded.
  if (_loaded.erase(placement) == 0) return fail(EAdShowError::NotReady, "the placement was not loaded");

  _showing = true;
  _showingPlacement = placement;
  _showListener = &listener;
  _showWatch = watch;
  // Posted before the completion so that it has the lower ticket: even with a video of 0 seconds,
  // where both fall due together, the start is reported first.
  _answers.Post([&listener, placement] { listener.OnShowStart(placement); }, 0, watch);
  _completion = _answers.Post([this] { Finish(EAdShowCompletionState::Completed); }, _options.videoSeconds,
                              _life.Watch());
}

double LocalAdService::RemainingSeconds() const {
  if (!_showing) return 0;
  // The queue answers -1 once the completion has left the waiting list, which is turned into 0
  // here.
  const double left = _answers.Remaining(_completion);
  return left < 0 ? 0 : left;
}

void LocalAdService::Skip() {
  if (!_showing) return;
  // Without the cancel the old completion would still fire later and could end the next video.
  _answers.Cancel(_completion);
  _completion = _answers.Post([this] { Finish(EAdShowCompletionState::Skipped); }, 0, _life.Watch());
}

void LocalAdService::Click() {
  if (!_showing) return;
  // Listener and placement are copied into the answer because Finish may clear the members before
  // it runs.
  _answers.Post(
      [listener = _showListener, placement = _showingPlacement] { listener->OnShowClick(placement); }, 0,
      _showWatch);
}

void LocalAdService::Finish(EAdShowCompletionState state) {
  // The video is over before the listener hears of it, so the listener may load and show again.
  _showing = false;
  // Tickets start at 1, so 0 matches no queued answer.
  _completion = 0;
  // Taken into locals before the call: a Show made from inside OnShowComplete fills these members
  // again, and clearing them afterwards would wipe the new video.
  IAdShowListener* listener = std::exchange(_showListener, nullptr);
  LifeWatch watch = std::exchange(_showWatch, {});
  std::string placement = std::exchange(_showingPlacement, {});
  if (listener && watch.Alive()) listener->OnShowComplete(placement, state);
}

}  // namespace bw
