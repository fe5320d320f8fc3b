/*
 * Registers the level's components through one catalog laid over the component registry and the
 * injector table, so each type is listed once for both scene files and injection. Where a
 * component needs more than its name, the call is chained: BindsAs adds an interface, and Method
 * gives a member function a name. The function keeps no state of its own, and the two tables carry
 * the result back to the caller.
 */
#include "app/RegisterLevelComponents.h"

#include "ball/Ball.h"
#include "ball/BallSystemInstaller.h"
#include "ball/BallSystemManager.h"
#include "ball/CameraManager.h"
#include "ball/ParticleSystemManager.h"
#include "elements/Breakable.h"
#include "elements/CollisionDetection.h"
#include "elements/Goal.h"
#include "elements/ImmobileCheckDisabler.h"
#include "elements/Obstacle.h"
#include "elements/RotationDisabler.h"
#include "elements/TransformResetter.h"
#include "elements/VisibilityChecker.h"
#include "level-play/GameManager.h"
#include "level-play/GameStatusManager.h"
#include "level-play/MainInstaller.h"
#include "level-play/RangeAccent.h"
#include "level-play/RangeLook.h"
#include "level-play/SceneBinding.h"
#include "level-play/SignalInstaller.h"
#include "persistence/DataCtrl.h"
#include "platform/di/ComponentCatalog.h"
#include "platform/di/InjectorTable.h"
#include "platform/di/SignalBus.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scenes/SceneLoader.h"
#include "screens/GamePauser.h"
#include "screens/GameStarter.h"
#include "screens/LevelCompletedPanel.h"
#include "screens/PausePanel.h"
#include "screens/SceneChanger.h"
#include "skins/BallSelectionManager.h"

namespace bw {

// Injection names each parameter type at run time, so every one of them is included above.
void RegisterLevelComponents(ComponentRegistry& registry, di::InjectorTable& injectors) {
  // The catalog is a local that ends with this function; the registry and the injector table are
  // the caller's and outlive it.
  di::ComponentCatalog components(registry, injectors);
  // Each string here matches its class name, but only by hand. Renaming a class leaves the string
  // as it was, and the string is what scene files must keep matching.
  components.Register<SignalInstaller>("SignalInstaller");
  components.Register<MainInstaller>("MainInstaller");
  components.Register<SceneBinding>("SceneBinding");
  components.Register<GameManager>("GameManager");
  components.Register<RangeLook>("RangeLook");
  components.Register<RangeAccent>("RangeAccent");
  components.Register<Ball>("Ball");
  // Offers the component under IBallSystem too, so a collaborator can depend on the interface
  // without knowing the concrete manager.
  components.Register<BallSystemManager>("BallSystemManager").BindsAs<IBallSystem>();
  components.Register<BallSystemInstaller>("BallSystemInstaller");
  components.Register<CameraManager>("CameraManager");
  components.Register<CollisionDetection>("CollisionDetection");
  components.Register<ImmobileCheckDisabler>("ImmobileCheckDisabler");
  components.Register<RotationDisabler>("RotationDisabler");
  components.Register<TransformResetter>("TransformResetter");
  components.Register<VisibilityChecker>("VisibilityChecker");
  components.Register<Goal>("Goal");
  components.Register<Obstacle>("Obstacle");
  components.Register<Breakable>("Breakable");
  components.Register<ParticleSystemManager>("ParticleSystemManager");
  // C++ cannot find a member function from text, so each one that is to be reached by name is
  // paired with its pointer here. Renaming LoadLastLevel in the class needs just the pointer
  // changed; changing the string as well would break whatever data still uses the old name.
  components.Register<SceneChanger>("SceneChanger")
      .Method("ReloadScene", &SceneChanger::ReloadScene)
      .Method("LoadScene", &SceneChanger::LoadScene)
      .Method("LoadNextScene", &SceneChanger::LoadNextScene)
      .Method("LoadLastLevel", &SceneChanger::LoadLastLevel)
      .Method("SkipLevel", &SceneChanger::SkipLevel);
  components.Register<GameStarter>("GameStarter").Method("Enable", &GameStarter::Enable);
  components.Register<GamePauser>("GamePauser");
  components.Register<PausePanel>("PausePanel")
      .Method("Show", &PausePanel::Show)
      .Method("ShowNextLevelButton", &PausePanel::ShowNextLevelButton);
  components.Register<LevelCompletedPanel>("LevelCompletedPanel")
      .Method("AnimateScore", &LevelCompletedPanel::AnimateScore);
}

}  // namespace bw
