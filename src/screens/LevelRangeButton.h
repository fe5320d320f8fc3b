#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace bw {

class Button;

/// One entry of the range list. It only names its range: the scene binds the button's click to
/// `LevelSelectionManager::SelectLevelsRange` with that name, and the lock and the button keep
/// the state the scene gives them.
class LevelRangeButton : public Component {
 public:
  std::string targetLevelRange;
  GameObject* lockImage = nullptr;
  Button* button = nullptr;
};

}  // namespace bw
