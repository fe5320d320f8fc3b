#pragma once

#include <string>

#include "ads/IAdButtonView.h"
#include "platform/di/Optional.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/scene/Component.h"
#include "platform/services/IAdService.h"

namespace bw {

class Button;
class CanvasGroup;

/// The rewarded-video button of the skin shop's confirmation panel: loads a video when it first
/// starts, offers it when ready, plays it on a click and reports a reward for every video watched
/// to the end of this button's own placement. A failed load or show, or a video not watched to the
/// end, leaves the button dimmed for the rest of the run: nothing loads again until a reward.
class RewardedBall : public Component, public IAdLoadListener, public IAdShowListener {
 public:
  static constexpr float kDimmedAlpha = 0.2f;
  static constexpr float kReadyAlpha = 1.0f;

  /// The button and its canvas group; when not set, the ones on the button's own object. Their
  /// interactable flag and alpha follow the button's state.
  Button* _showAdButton = nullptr;
  CanvasGroup* _canvasGroup = nullptr;

  std::string _androidAdUnitId = "Rewarded_Ball_Android";
  std::string _iOsAdUnitId = "Rewarded_Ball_iOS";
  /// The placement chosen for the running platform; set when the button wakes.
  std::string _adUnitId;

  void Inject(di::Optional<IAdService> ads);
  /// The UI that shows the button's state; may be set at any time, and is told the current state.
  void SetView(IAdButtonView* view);

  /// Emits once for every video of this placement watched to the end.
  rx::Observable<rx::Unit> OnRewardGranted() const { return _rewardGranted.AsObservable(); }

  /// The button's click: shows the video when one is ready, else does nothing (the button is not
  /// interactable then).
  void OnClick();

  bool Interactable() const { return _interactable; }
  float Alpha() const { return _alpha; }

  void LoadAd();
  void ShowAd();

  void OnAdLoaded(const std::string& placement) override;
  void OnAdFailedToLoad(const std::string& placement, EAdLoadError error,
                        const std::string& message) override;
  void OnShowFailure(const std::string& placement, EAdShowError error, const std::string& message) override;
  void OnShowStart(const std::string& placement) override;
  void OnShowClick(const std::string& placement) override;
  void OnShowComplete(const std::string& placement, EAdShowCompletionState state) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetReady(bool ready);
  void RequestLoad();

  IAdService* _ads = nullptr;
  IAdButtonView* _view = nullptr;
  bool _interactable = false;
  float _alpha = kDimmedAlpha;
  // The click is wired to the show step once a video has loaded; wiring it again changes nothing,
  // so one click never shows twice.
  bool _clickConnected = false;
  rx::Disposable _click;
  rx::Subject<rx::Unit> _rewardGranted;
};

}  // namespace bw
