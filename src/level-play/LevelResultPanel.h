#pragma once

#include "platform/scene/Component.h"

namespace bw {

/// The panel the level controller shows once the level is finished. It learns the level's
/// limits when the level starts and the score of the winning run before it is shown.
class LevelResultPanel : public Component {
 public:
  virtual void SetLevelSettings(int neededTries, float neededTime) = 0;
  /// May throw; the controller logs the refusal and still finishes the level.
  virtual void SetScore(int tries, float time) = 0;
};

}  // namespace bw
