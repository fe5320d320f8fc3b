#include "screens/LevelStakes.h"

#include <cmath>
#include <string>

#include "level-play/GameManager.h"
#include "platform/ui/Text.h"
#include "screens/LevelCompletedPanel.h"

namespace bw {

void LevelStakes::Describe(ComponentType<LevelStakes>& type) {
  type.Field("triesText", &LevelStakes::triesText)
      .Field("timeText", &LevelStakes::timeText)
      .Field("normalColor", &LevelStakes::normalColor)
      .Field("warningColor", &LevelStakes::warningColor);
}

void LevelStakes::LateUpdate() {
  if (!_gameManager) return;
  const LevelSettings& limits = _gameManager->levelSettings;
  const int tries = _gameManager->Tries();
  if (tries != _shownTries && triesText) {
    _shownTries = tries;
    triesText->text = std::to_string(tries) + " / " + std::to_string(limits.MaxTries);
    triesText->color = tries >= limits.MaxTries ? warningColor : normalColor;
  }
  // A clock: a second shows once it has passed.
  const float time = _gameManager->TimePassed();
  const long seconds = static_cast<long>(std::floor(time));
  if (seconds != _shownSeconds && timeText) {
    _shownSeconds = seconds;
    timeText->text = LevelCompletedPanel::FormatTime(static_cast<float>(seconds)) + " / " +
                     LevelCompletedPanel::FormatTime(limits.MaxDuration);
    timeText->color =
        static_cast<float>(seconds) >= limits.MaxDuration - kWarningSeconds ? warningColor : normalColor;
  }
}

}  // namespace bw
