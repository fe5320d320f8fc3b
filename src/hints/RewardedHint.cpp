/*
 * Turns button clicks into hint requests. Start finds the button and subscribes, a settled click
 * reaches ShowHint, and OnDestroy ends the subscription, whose callback captures this object.
 */
#include "hints/RewardedHint.h"

#include "hints/HintSystemManager.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace bw {

void RewardedHint::Describe(ComponentType<RewardedHint>& type) {
  type.Field("button", &RewardedHint::button).Field("canvasGroup", &RewardedHint::canvasGroup);
}

void RewardedHint::Inject(di::Optional<HintSystemManager> hintSystem) { _hintSystem = hintSystem; }

void RewardedHint::Start() {
  // A button or canvas group that is already set wins; the lookup on this object only fills a gap.
  if (!button) button = GetGameObject().GetComponent<Button>();
  if (!canvasGroup) canvasGroup = GetGameObject().GetComponent<CanvasGroup>();
  if (canvasGroup) canvasGroup->alpha = 1.0f;
  if (!button) return;
  button->interactable = true;
  // Clicks at 0, 0.10 and 0.20 s make one request, at 0.35 s.
  _clicks = button->OnClick().Throttle(kClickThrottleSeconds, StreamsOf(*this)).Subscribe([this] {
    ShowHint(kRewardReason);
  });
}

void RewardedHint::OnDestroy() { _clicks.Dispose(); }

void RewardedHint::ShowHint(const std::string& rewardReason) {
  if (_hintSystem) _hintSystem->ShowHint(rewardReason);
  // Asked after the request, so the click that brings out the last hint also hides the button.
  if (!_hintSystem || _hintSystem->HintsFinished())
    (button ? button->GetGameObject() : GetGameObject()).SetActive(false);
}

}  // namespace bw
