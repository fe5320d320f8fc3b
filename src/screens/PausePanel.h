#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

/// The pause panel, shown by making its object active.
class PausePanel : public Component {
 public:
  GameObject* skipLevelButton = nullptr;
  GameObject* nextLevelButton = nullptr;

  void Show(bool enable) { GetGameObject().SetActive(enable); }
  void ShowNextLevelButton() {
    if (skipLevelButton) skipLevelButton->SetActive(false);
    if (nextLevelButton) nextLevelButton->SetActive(true);
  }

  static void Describe(ComponentType<PausePanel>& type) {
    type.Field("skipLevelButton", &PausePanel::skipLevelButton).Field("nextLevelButton", &PausePanel::nextLevelButton);
  }
};

}  // namespace bw
