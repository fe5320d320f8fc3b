/*
 * Writes a level's try and time texts from the injected game manager, and does nothing until there
 * is one. LateUpdate compares the current values with those last shown and rebuilds a text only on
 * a difference; OnEnable resets the remembered values to make the next pass write again.
 */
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
    // With a limit of 3, "2 / 3" is still normal and "3 / 3" warns.
    triesText->color = tries >= limits.MaxTries ? warningColor : normalColor;
  }
  // A running clock shows a second once it has passed; it stops at the finish and then reads
  // as the result panel does.
  const std::optional<float> finish = _gameManager->FinishTime();
  // A running 41.7 counts as 41, so the text changes once a second rather than each frame.
  const float seconds = finish ? *finish : std::floor(_gameManager->TimePassed());
  if ((seconds != _shownSeconds || finish.has_value() != _shownFinish) && timeText) {
    _shownSeconds = seconds;
    _shownFinish = finish.has_value();
    timeText->text = LevelCompletedPanel::FormatTime(seconds) + " / " +
                     LevelCompletedPanel::FormatTime(limits.MaxDuration);
    // With a limit of 90 the warning starts at 75.
    timeText->color = seconds >= limits.MaxDuration - kWarningSeconds ? warningColor : normalColor;
  }
}

}  // namespace bw
