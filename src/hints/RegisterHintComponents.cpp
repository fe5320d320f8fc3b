/*
 * Enters the hint components in one catalogue, built over both the scene's component registry and
 * the injector table, each under a fixed string name.
 */
#include "hints/RegisterHintComponents.h"

#include "hints/HintButton.h"
#include "hints/HintItem.h"
#include "hints/HintSystemManager.h"
#include "hints/LevelIntent.h"
#include "hints/RewardedHint.h"
#include "hints/RewardedSkipLevel.h"
#include "level-play/GameManager.h"
#include "pieces/DraggableUIItem.h"
#include "platform/di/ComponentCatalog.h"
#include "platform/di/InjectorTable.h"
#include "platform/scene/ComponentRegistry.h"

namespace bw {

// Injection names each parameter type at run time, so every one of them is included above.
void RegisterHintComponents(ComponentRegistry& registry, di::InjectorTable& injectors) {
  di::ComponentCatalog components(registry, injectors);
  components.Register<HintItem>("HintItem");
  components.Register<HintSystemManager>("HintSystemManager")
      .Method("ShowHint", &HintSystemManager::ShowHint);
  components.Register<LevelIntent>("LevelIntent");
  components.Register<HintButton>("HintButton");
  // ShowHint is registered on two types: this one passes the request to HintSystemManager's and
  // then hides the button once the hints are out, so a caller bound to the other leaves the button
  // showing.
  components.Register<RewardedHint>("RewardedHint").Method("ShowHint", &RewardedHint::ShowHint);
  components.Register<RewardedSkipLevel>("RewardedSkipLevel");
}

}  // namespace bw
