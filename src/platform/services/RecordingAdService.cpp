/*
 * Logs each ad call and keeps its listener and life watch until a test sends an answer. Loads and
 * shows are held differently: a load is removed when answered, oldest first, while a show stays
 * listed so that its start, click and completion can all reach the same listener. The life watch
 * is checked at the moment of answering, not when the call is made.
 */
#include "platform/services/RecordingAdService.h"

#include <algorithm>

namespace bw {

void RecordingAdService::Initialize(const std::string& gameId, bool testMode,
                                    IAdInitializationListener& listener, LifeWatch watch) {
  _calls.push_back({ECall::Initialize, gameId, testMode});
  // Only one listener is held, so a second call replaces the first.
  _initListener = &listener;
  _initWatch = std::move(watch);
}

void RecordingAdService::Load(const std::string& placement, IAdLoadListener& listener, LifeWatch watch) {
  _calls.push_back({ECall::Load, placement, false});
  _loads.push_back({placement, &listener, std::move(watch)});
}

void RecordingAdService::Show(const std::string& placement, IAdShowListener& listener, LifeWatch watch) {
  _calls.push_back({ECall::Show, placement, false});
  _shows.push_back({placement, &listener, std::move(watch)});
}

int RecordingAdService::CountOf(ECall kind, const std::string& argument) const {
  return static_cast<int>(std::count_if(
      _calls.begin(), _calls.end(), [&](const Call& c) { return c.kind == kind && c.argument == argument; }));
}

void RecordingAdService::CompleteInitialization() {
  // The flag is set before the listener runs, so it already sees the service as initialized, and
  // it is set even when nobody is left to tell.
  _initialized = true;
  if (_initListener && _initWatch.Alive()) _initListener->OnInitializationComplete();
}

void RecordingAdService::FailInitialization(EAdInitializationError error, const std::string& message) {
  if (_initListener && _initWatch.Alive()) _initListener->OnInitializationFailed(error, message);
}

IAdLoadListener* RecordingAdService::TakeLoad(const std::string& placement, bool anyPlacement) {
  auto it = std::find_if(_loads.begin(), _loads.end(),
                         [&](const auto& w) { return anyPlacement || w.placement == placement; });
  if (it == _loads.end()) return nullptr;
  // A dead listener's load is still used up: the answer returns false, and the next one goes to
  // the following load of that placement.
  IAdLoadListener* listener = it->watch.Alive() ? it->listener : nullptr;
  // Removed before the caller invokes the listener, so a listener that loads again from its
  // callback adds a new entry without disturbing this one.
  _loads.erase(it);
  return listener;
}

bool RecordingAdService::AnswerLoaded(const std::string& placement) {
  auto* listener = TakeLoad(placement, false);
  if (listener) listener->OnAdLoaded(placement);
  return listener != nullptr;
}

bool RecordingAdService::AnswerLoadFailed(const std::string& placement, EAdLoadError error,
                                          const std::string& message) {
  auto* listener = TakeLoad(placement, false);
  if (listener) listener->OnAdFailedToLoad(placement, error, message);
  return listener != nullptr;
}

bool RecordingAdService::AnswerLoadedToOther(const std::string& placement) {
  // With loads of "A" and then "B" waiting, answering "B" here tells A's listener that "B" loaded
  // and uses up A's entry.
  auto* listener = TakeLoad(placement, true);
  if (listener) listener->OnAdLoaded(placement);
  return listener != nullptr;
}

IAdShowListener* RecordingAdService::LastShow(const std::string& placement) const {
  for (auto it = _shows.rbegin(); it != _shows.rend(); ++it) {
    // The search stops at the newest show of the placement even if its listener is dead; an older
    // show is not answered in its place.
    if (it->placement == placement) return it->watch.Alive() ? it->listener : nullptr;
  }
  return nullptr;
}

bool RecordingAdService::AnswerShowStart(const std::string& placement) {
  auto* listener = LastShow(placement);
  if (listener) listener->OnShowStart(placement);
  return listener != nullptr;
}

bool RecordingAdService::AnswerShowClick(const std::string& placement) {
  auto* listener = LastShow(placement);
  if (listener) listener->OnShowClick(placement);
  return listener != nullptr;
}

bool RecordingAdService::AnswerShowComplete(const std::string& placement, EAdShowCompletionState state) {
  auto* listener = LastShow(placement);
  if (listener) listener->OnShowComplete(placement, state);
  return listener != nullptr;
}

bool RecordingAdService::AnswerShowFailure(const std::string& placement, EAdShowError error,
                                           const std::string& message) {
  auto* listener = LastShow(placement);
  if (listener) listener->OnShowFailure(placement, error, message);
  return listener != nullptr;
}

}  // namespace bw
