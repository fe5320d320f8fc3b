/*
 * Runs every registration step against one component registry and one injector table, both owned
 * by the caller. The engine, UI and particle steps take the registry alone, while the steps from
 * persistence onwards take both, since their components may also need collaborators injected.
 */
#include "app/GameComponents.h"

#include "app/RegisterLevelComponents.h"
#include "app/RegisterPersistenceAndServices.h"
#include "elements/RegisterForceElements.h"
#include "elements/RegisterMotionElements.h"
#include "hints/RegisterHintComponents.h"
#include "pieces/RegisterPieceComponents.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/runtime/EngineComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneCall.h"
#include "platform/ui/ButtonCalls.h"
#include "platform/ui/PanelAppear.h"
#include "platform/ui/RegisterUiComponents.h"
#include "replay/RegisterReplayComponents.h"
#include "screens/RegisterScreenComponents.h"
#include "skins/RegisterSkinComponents.h"
#include "tutorial/RegisterTutorialComponents.h"

namespace bw {

void RegisterGameComponents(ComponentRegistry& registry, di::InjectorTable& injectors) {
  RegisterEngineComponents(registry);
  RegisterUiComponents(registry);
  RegisterParticleComponents(registry);
  // ButtonCalls and PanelAppear go straight into the registry with no injector beside them, so
  // neither gets collaborators through this step. The quoted names are what files use: a changed
  // string still compiles, but a file holding the old name no longer matches.
  registry.Register<ButtonCalls>("ButtonCalls").Field("calls", &ButtonCalls::calls);
  registry.Register<PanelAppear>("PanelAppear")
      .Field("fromScale", &PanelAppear::fromScale)
      .Field("seconds", &PanelAppear::seconds)
      .Field("unscaled", &PanelAppear::unscaled)
      .Field("calls", &PanelAppear::calls);
  RegisterPersistenceAndServices(registry, injectors);
  RegisterLevelComponents(registry, injectors);
  RegisterSkinComponents(registry, injectors);
  RegisterScreenComponents(registry, injectors);
  RegisterPieceComponents(registry, injectors);
  RegisterMotionElements(registry, injectors);
  RegisterForceElements(registry, injectors);
  RegisterHintComponents(registry, injectors);
  RegisterTutorialComponents(registry, injectors);
  RegisterReplayComponents(registry, injectors);
}

}  // namespace bw
