/*
 * Connects a button to GameManager::SkipLevel. Start fills in unset fields from this object and
 * subscribes to the clicks; OnDestroy drops the subscription, whose callback captures this object.
 */
#include "hints/RewardedSkipLevel.h"

#include "level-play/GameManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace bw {

void RewardedSkipLevel::Describe(ComponentType<RewardedSkipLevel>& type) {
  type.Field("button", &RewardedSkipLevel::button).Field("canvasGroup", &RewardedSkipLevel::canvasGroup);
}

void RewardedSkipLevel::Inject(di::Optional<GameManager> gameManager) { _gameManager = gameManager; }

void RewardedSkipLevel::Start() {
  if (!button) button = GetGameObject().GetComponent<Button>();
  if (!canvasGroup) canvasGroup = GetGameObject().GetComponent<CanvasGroup>();
  if (canvasGroup) canvasGroup->alpha = 1.0f;
  // Without a button there is nothing to subscribe to, so _clicks keeps its default value.
  if (!button) return;
  button->interactable = true;
  _clicks = button->OnClick().Subscribe([this] {
    if (_gameManager) _gameManager->SkipLevel(kRewardReason);
  });
}

void RewardedSkipLevel::OnDestroy() { _clicks.Dispose(); }

}  // namespace bw
