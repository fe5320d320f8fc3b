/*
 * Fills two separate tables for the components a level uses. The component registry ties a string
 * name to each class and, for some, names methods that can be reached by string; the injector
 * table lists the classes that take injected dependencies. A class that needs both must be entered
 * in both, since neither call touches the other table. Installers such as SceneBinding later look
 * classes up in the registry by their C++ type, so these entries have to exist before a scene's
 * bindings are installed.
 */
#include "level-play/RegisterLevelComponents.h"

#include "ball/Ball.h"
#include "ball/BallSystemInstaller.h"
#include "ball/BallSystemManager.h"
#include "ball/CameraManager.h"
#include "elements/Breakable.h"
#include "elements/CollisionDetection.h"
#include "elements/Goal.h"
#include "elements/ImmobileCheckDisabler.h"
#include "elements/Obstacle.h"
#include "elements/ParticleSystemManager.h"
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
  // The names are plain strings, independent of the C++ identifiers: renaming a class leaves its
  // registered name as it was, and changing a string changes the name the class is found by.
  registry.Register<SignalInstaller>("SignalInstaller");
  registry.Register<MainInstaller>("MainInstaller");
  registry.Register<SceneBinding>("SceneBinding");
  registry.Register<GameManager>("GameManager");
  // SceneBinding skips a component whose type has no entry here, so without this line it could not
  // bind a RangeLook for RangeAccent to receive.
  registry.Register<RangeLook>("RangeLook");
  registry.Register<RangeAccent>("RangeAccent");
  registry.Register<Ball>("Ball");
  registry.Register<BallSystemManager>("BallSystemManager");
  registry.Register<BallSystemInstaller>("BallSystemInstaller");
  registry.Register<CameraManager>("CameraManager");
  registry.Register<CollisionDetection>("CollisionDetection");
  registry.Register<ImmobileCheckDisabler>("ImmobileCheckDisabler");
  registry.Register<RotationDisabler>("RotationDisabler");
  registry.Register<TransformResetter>("TransformResetter");
  registry.Register<VisibilityChecker>("VisibilityChecker");
  registry.Register<Goal>("Goal");
  registry.Register<Obstacle>("Obstacle");
  registry.Register<Breakable>("Breakable");
  registry.Register<ParticleSystemManager>("ParticleSystemManager");
  // Method chains onto the entry that Register returns, so these names belong to SceneChanger
  // alone. A public method left out of the chain still works from C++ but has no name here.
  registry.Register<SceneChanger>("SceneChanger")
      .Method("ReloadScene", &SceneChanger::ReloadScene)
      .Method("LoadScene", &SceneChanger::LoadScene)
      .Method("LoadNextScene", &SceneChanger::LoadNextScene)
      .Method("LoadLastLevel", &SceneChanger::LoadLastLevel)
      .Method("SkipLevel", &SceneChanger::SkipLevel);
  registry.Register<GameStarter>("GameStarter").Method("Enable", &GameStarter::Enable);
  registry.Register<GamePauser>("GamePauser");
  registry.Register<PausePanel>("PausePanel")
      .Method("Show", &PausePanel::Show)
      .Method("ShowNextLevelButton", &PausePanel::ShowNextLevelButton);
  registry.Register<LevelCompletedPanel>("LevelCompletedPanel").Method("AnimateScore", &LevelCompletedPanel::AnimateScore);

  injectors.Register<GameManager>();
  // RangeAccent gets its RangeLook only through Inject; while that pointer is null, its Start
  // returns without changing the image or logging anything.
  injectors.Register<RangeAccent>();
  injectors.Register<Ball>();
  injectors.Register<BallSystemManager>();
  injectors.Register<CameraManager>();
  injectors.Register<TransformResetter>();
  injectors.Register<VisibilityChecker>();
  injectors.Register<Goal>();
  injectors.Register<Obstacle>();
  injectors.Register<Breakable>();
  injectors.Register<ParticleSystemManager>();
  injectors.Register<SceneChanger>();
  injectors.Register<GameStarter>();
  injectors.Register<GamePauser>();
}

}  // namespace bw
