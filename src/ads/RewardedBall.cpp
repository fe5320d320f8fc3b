#include "ads/RewardedBall.h"

#include "ads/AdPlatform.h"
#include "platform/core/Log.h"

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
  SetReady(false);
}

void RewardedBall::Start() { LoadAd(); }

void RewardedBall::OnDestroy() { _clickConnected = false; }

void RewardedBall::SetReady(bool ready) {
  _interactable = ready;
  _alpha = ready ? kReadyAlpha : kDimmedAlpha;
  if (_view) {
    _view->SetInteractable(_interactable);
    _view->SetAlpha(_alpha);
  }
}

void RewardedBall::LoadAd() {
  Log::Info("Loading Ad: " + _adUnitId);
  RequestLoad();
}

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
  SetReady(false);
  if (!_ads) return;
  _ads->Show(_adUnitId, *this, Watch());
}

void RewardedBall::OnAdLoaded(const std::string& placement) {
  Log::Info("Ad Loaded: " + placement);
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
  if (placement != _adUnitId || state != EAdShowCompletionState::Completed) return;
  Log::Info("Rewarded ad completed");
  _rewardGranted.OnNext();
  RequestLoad();
}

}  // namespace bw
