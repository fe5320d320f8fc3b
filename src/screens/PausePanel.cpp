/*
 * Names the pause panel's fields for scenes and hands its opening sound to GamePrefs each time the
 * object is enabled.
 */
#include "screens/PausePanel.h"

#include "persistence/GamePrefs.h"
#include "platform/audio/AudioClipField.h"

namespace bw {

void PausePanel::Describe(ComponentType<PausePanel>& type) {
  type.Field("skipLevelButton", &PausePanel::skipLevelButton)
      .Field("nextLevelButton", &PausePanel::nextLevelButton)
      .Field("openSound", &PausePanel::openSound);
}

void PausePanel::OnEnable() { GamePrefs::Sound(*this, openSound); }

}  // namespace bw
