/*
 * Runs the rewarded-video button as a cycle: Start requests a load, OnAdLoaded lights the button,
 * a click dims it and shows the video, and a completed show emits the reward and requests the next
 * load. SetReady passes each change of state to the button, canvas group and view. Inject must
 * come before Start, or the first load is skipped.
 */
#include "ads/RewardedBall.h"

#include "ads/AdPlatform.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace bw {

void RewardedBall::Inject(di::Optional<IAdService> ads) { _ads = ads; }

void RewardedBall::SetView(IAdButtonView* view) {
  _view = view;
  if (_view) {
    _view->SetInteractable(_interactable);
    _view->SetAlpha(_alpha);
  }
}

void RewardedBall::Awake() {
  _adUnitId = AdPlatform::Choose(_androidAdUnitId, _iOsAdUnitId);
  if (!_showAdButton) _showAdButton = GetGameObject().GetComponent<Button>();
  if (!_canvasGroup) _canvasGroup = GetGameObject().GetComponent<CanvasGroup>();
  // Subscribed from the start, but OnClick ignores clicks until a load has set _clickConnected.
  if (_showAdButton) _click = _showAdButton->OnClick().Subscribe([this] { OnClick(); });
  // Comes after the lookups so that a button and canvas group found there are dimmed too.
  SetReady(false);
}

void RewardedBall::Start() { LoadAd(); }

void RewardedBall::OnDestroy() {
  // With the flag cleared, a direct call to OnClick does nothing either, even if the button was
  // still ready.
  _clickConnected = false;
  _click.Dispose();
}

void RewardedBall::SetReady(bool ready) {
  _interactable = ready;
  _alpha = ready ? kReadyAlpha : kDimmedAlpha;
  if (_showAdButton) _showAdButton->interactable = _interactable;
  if (_canvasGroup) _canvasGroup->alpha = _alpha;
  if (_view) {
    _view->SetInteractable(_interactable);
    _view->SetAlpha(_alpha);
  }
}

void RewardedBall::LoadAd() {
  Log::Info("Loading Ad: " + _adUnitId);
  RequestLoad();
}

// Kept apart from LoadAd so that the reload after a reward skips its log line.
void RewardedBall::RequestLoad() {
  if (!_ads) {
    Log::Error("RewardedBall on " + GetGameObject().Path() + " has no ad service; no video can load");
    return;
  }
  _ads->Load(_adUnitId, *this, Watch());
}

void RewardedBall::OnClick() {
  if (_clickConnected && _interactable) ShowAd();
}

void RewardedBall::ShowAd() {
  // Dimmed before Show, so a second click finds _interactable false and cannot show the same video
  // twice.
  SetReady(false);
  if (!_ads) return;
  _ads->Show(_adUnitId, *this, Watch());
}

void RewardedBall::OnAdLoaded(const std::string& placement) {
  Log::Info("Ad Loaded: " + placement);
  // Loads of other placements are logged but must not light this button.
  if (placement != _adUnitId) return;
  _clickConnected = true;
  SetReady(true);
}

void RewardedBall::OnAdFailedToLoad(const std::string& placement, EAdLoadError error,
                                    const std::string& message) {
  Log::Info("Error loading Ad Unit " + placement + ": " + std::string(ToString(error)) + " - " + message);
}

void RewardedBall::OnShowFailure(const std::string& placement, EAdShowError error,
                                 const std::string& message) {
  Log::Info("Error showing Ad Unit " + placement + ": " + std::string(ToString(error)) + " - " + message);
}

void RewardedBall::OnShowStart(const std::string&) {}

void RewardedBall::OnShowClick(const std::string&) {}

void RewardedBall::OnShowComplete(const std::string& placement, EAdShowCompletionState state) {
  // A skipped video or another placement's stops here, so it neither pays out nor loads again.
  if (placement != _adUnitId || state != EAdShowCompletionState::Completed) return;
  Log::Info("Rewarded ad completed");
  _rewardGranted.OnNext();
  // The button stays dimmed until OnAdLoaded answers this request.
  RequestLoad();
}

}  // namespace bw
