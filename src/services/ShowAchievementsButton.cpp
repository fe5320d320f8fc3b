/*
 * Connects the button on the same object to the game-services front: clicks are subscribed on
 * enable and dropped on disable. Without a button, only direct calls open the screen.
 */
#include "services/ShowAchievementsButton.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "services/GameCenterManager.h"

namespace bw {

void ShowAchievementsButton::Inject(di::Optional<GameCenterManager> front) { _front = front; }

void ShowAchievementsButton::OnEnable() {
  if (Button* button = GetComponent<Button>())
    _clicks = button->OnClick().Subscribe([this] { ShowAchievements(); });
}

void ShowAchievementsButton::ShowAchievements() {
  // The front is an optional dependency, so a missing one is logged with the object's path.
  if (!_front) {
    Log::Error("ShowAchievementsButton on " + GetGameObject().Path() + " has no game-services front");
    return;
  }
  _front->ShowAchievements();
}

}  // namespace bw
