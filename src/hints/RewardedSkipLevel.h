#pragma once

#include "platform/di/Optional.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class Button;
class CanvasGroup;
class GameManager;

/// The skip-level button's controller: every click finishes the level without a star. In a scene
/// without a level controller a click does nothing.
class RewardedSkipLevel : public Component {
 public:
  /// The reason every skip through this button is reported with.
  static constexpr const char* kRewardReason = "SkipButton";

  Button* button = nullptr;
  CanvasGroup* canvasGroup = nullptr;

  void Inject(di::Optional<GameManager> gameManager);

  static void Describe(ComponentType<RewardedSkipLevel>& type);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  GameManager* _gameManager = nullptr;
  rx::Disposable _clicks;
};

}  // namespace bw
