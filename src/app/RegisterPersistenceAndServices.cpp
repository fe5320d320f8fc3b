/*
 * Registers the save, status, advert, service and skin-shop components through one catalog over
 * both tables, adding named fields where a scene file may set values. GameWideContext::Build
 * creates several of these types directly in code, so an entry here is not their sole way into the
 * game.
 */
#include "app/RegisterPersistenceAndServices.h"

#include "ads/AdsManager.h"
#include "ads/RewardedBall.h"
#include "level-play/GameStatusManager.h"
#include "persistence/DataCtrl.h"
#include "platform/di/ComponentCatalog.h"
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
  di::ComponentCatalog components(registry, injectors);
  components.Register<DataCtrl>("DataCtrl");
  components.Register<GameStatusManager>("GameStatusManager");
  // Naming these members here requires access to them, so they must be public or this function a
  // friend. An AdsManager made by GameWideContext::Build gets its settings through Apply instead
  // of these fields.
  components.Register<AdsManager>("AdsManager")
      .Field("_testMode", &AdsManager::_testMode)
      .Field("_androidGameId", &AdsManager::_androidGameId)
      .Field("_iOsGameId", &AdsManager::_iOsGameId);
  components.Register<RewardedBall>("RewardedBall")
      .Field("_androidAdUnitId", &RewardedBall::_androidAdUnitId)
      .Field("_iOsAdUnitId", &RewardedBall::_iOsAdUnitId);
  components.Register<AppReviewer>("AppReviewer");
  components.Register<LocalServiceOverlays>("LocalServiceOverlays");
  components.Register<GameCenterManager>("GameCenterManager");
  components.Register<ShowAchievementsButton>("ShowAchievementsButton");
  components.Register<AnalyticsManager>("AnalyticsManager");
  // The skin list is not among the fields: Build assigns the shop's items in code, and a file can
  // set the two listed here.
  components.Register<BallSelectionManager>("BallSelectionManager")
      .Field("confirmationPanel", &BallSelectionManager::confirmationPanel)
      .Field("starsCountContainer", &BallSelectionManager::starsCountContainer);
}

}  // namespace bw
