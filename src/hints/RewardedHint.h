#pragma once

#include <string>

#include "platform/di/Optional.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class Button;
class CanvasGroup;
class HintSystemManager;

/// The hint button's controller. A burst of clicks less than 0.15 s apart is one request, acted
/// on 0.15 s after the last click. Once the last hint is out, the button's object goes inactive;
/// a level without a hint system counts as one whose hints are all out.
class RewardedHint : public Component {
 public:
  static constexpr double kClickThrottleSeconds = 0.15;
  /// The reason every hint asked for through this button is reported with.
  static constexpr const char* kRewardReason = "HintButton";

  Button* button = nullptr;
  CanvasGroup* canvasGroup = nullptr;

  void Inject(di::Optional<HintSystemManager> hintSystem);

  void ShowHint(const std::string& rewardReason);

  static void Describe(ComponentType<RewardedHint>& type);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  HintSystemManager* _hintSystem = nullptr;
  rx::Disposable _clicks;
};

}  // namespace bw
