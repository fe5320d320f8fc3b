#include "hints/RegisterHintComponents.h"

#include "hints/HintButton.h"
#include "hints/HintItem.h"
#include "hints/HintSystemManager.h"
#include "hints/LevelIntent.h"
#include "hints/RewardedHint.h"
#include "hints/RewardedSkipLevel.h"
#include "level-play/GameManager.h"
#include "pieces/DraggableUIItem.h"
#include "platform/di/InjectorTable.h"
#include "platform/scene/ComponentRegistry.h"

namespace bw {

// Injection names each parameter type at run time, so every one of them is included above.
void RegisterHintComponents(ComponentRegistry& registry, di::InjectorTable& injectors) {
  registry.Register<HintItem>("HintItem");
  registry.Register<HintSystemManager>("HintSystemManager").Method("ShowHint", &HintSystemManager::ShowHint);
  registry.Register<LevelIntent>("LevelIntent");
  registry.Register<HintButton>("HintButton");
  registry.Register<RewardedHint>("RewardedHint").Method("ShowHint", &RewardedHint::ShowHint);
  registry.Register<RewardedSkipLevel>("RewardedSkipLevel");

  injectors.Register<HintSystemManager>();
  injectors.Register<HintButton>();
  injectors.Register<RewardedHint>();
  injectors.Register<RewardedSkipLevel>();
}

}  // namespace bw
