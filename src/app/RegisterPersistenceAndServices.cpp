#include "app/RegisterPersistenceAndServices.h"

#include "ads/AdsManager.h"
#include "ads/RewardedBall.h"
#include "level-play/GameStatusManager.h"
#include "persistence/DataCtrl.h"
#include "platform/di/InjectorTable.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/IAdService.h"
#include "platform/services/IAnalytics.h"
#include "platform/services/IGameServices.h"
#include "platform/services/IHaptics.h"
#include "platform/services/IStoreReview.h"
#include "services/AnalyticsManager.h"
#include "services/AppReviewer.h"
#include "services/GameCenterManager.h"
#include "services/LocalServiceOverlays.h"
#include "services/ShowAchievementsButton.h"
#include "skins/BallSelectionManager.h"

namespace bw {

// Injection names each parameter type at run time, so every one of them is included above.
void RegisterPersistenceAndServices(ComponentRegistry& registry, di::InjectorTable& injectors) {
  registry.Register<DataCtrl>("DataCtrl");
  registry.Register<GameStatusManager>("GameStatusManager");
  registry.Register<AdsManager>("AdsManager")
      .Field("_testMode", &AdsManager::_testMode)
      .Field("_androidGameId", &AdsManager::_androidGameId)
      .Field("_iOsGameId", &AdsManager::_iOsGameId);
  registry.Register<RewardedBall>("RewardedBall")
      .Field("_androidAdUnitId", &RewardedBall::_androidAdUnitId)
      .Field("_iOsAdUnitId", &RewardedBall::_iOsAdUnitId);
  registry.Register<AppReviewer>("AppReviewer");
  registry.Register<LocalServiceOverlays>("LocalServiceOverlays");
  registry.Register<GameCenterManager>("GameCenterManager");
  registry.Register<ShowAchievementsButton>("ShowAchievementsButton");
  registry.Register<AnalyticsManager>("AnalyticsManager");
  registry.Register<BallSelectionManager>("BallSelectionManager")
      .Field("confirmationPanel", &BallSelectionManager::confirmationPanel)
      .Field("starsCountContainer", &BallSelectionManager::starsCountContainer);

  injectors.Register<DataCtrl>();
  injectors.Register<GameStatusManager>();
  injectors.Register<AdsManager>();
  injectors.Register<RewardedBall>();
  injectors.Register<AppReviewer>();
  injectors.Register<GameCenterManager>();
  injectors.Register<ShowAchievementsButton>();
  injectors.Register<AnalyticsManager>();
  injectors.Register<BallSelectionManager>();
}

}  // namespace bw
