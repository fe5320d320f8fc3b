#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

/// The pause panel, shown by making its object active.
class PausePanel : public Component {
 public:
  GameObject* skipLevelButton = nullptr;
  GameObject* nextLevelButton = nullptr;
  /// Heard each time the panel opens (when sound is on).
  std::shared_ptr<const AudioClip> openSound;

  void Show(bool enable) { GetGameObject().SetActive(enable); }
  void ShowNextLevelButton() {
    if (skipLevelButton) skipLevelButton->SetActive(false);
    if (nextLevelButton) nextLevelButton->SetActive(true);
  }

  static void Describe(ComponentType<PausePanel>& type);

 protected:
  void OnEnable() override;
};

}  // namespace bw
