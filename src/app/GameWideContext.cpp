/*
 * Assembles the game-wide objects on one detached root, binds them and the outside services in a
 * container on the engine's lasting scene, injects them, and then lets the scene adopt the root.
 * The order carries the design: bindings come before the container is built, building before
 * injection, and injection before adoption, because adoption wakes the components. The result
 * holds plain pointers, while the container and the root belong to the lasting scene.
 */
#include "app/GameWideContext.h"

#include <stdexcept>

#include "level-play/GameStatusManager.h"
#include "persistence/DataCtrl.h"
#include "platform/core/Log.h"
#include "platform/di/Context.h"
#include "platform/di/InjectorTable.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "platform/scenes/SceneManager.h"
#include "platform/services/IAdService.h"
#include "platform/services/IAnalytics.h"
#include "platform/services/IGameServices.h"
#include "platform/services/IHaptics.h"
#include "platform/services/IStoreReview.h"
#include "platform/services/IUrlOpener.h"
#include "platform/services/Localization.h"
#include "platform/services/PlatformServices.h"
#include "services/AnalyticsManager.h"
#include "services/AppReviewer.h"
#include "services/GameCenterManager.h"
#include "skins/BallSelectionManager.h"

namespace bw {
namespace {

// A null service is left unbound, so a platform may supply any subset of the services.
template <typename T>
void BindIfPresent(di::Context& context, T* service) {
  if (service) context.BindInstance(*service);
}

// Injected here rather than through the table, so that a table the app filled without these
// types cannot leave a game-wide object half-wired.
template <typename T>
void InjectNow(di::Context& context, T& component) {
  // The mark comes after the injection, so a component whose injection throws is left unmarked.
  context.Inject(component);
  component.MarkInjected();
}

}  // namespace

// Fills in the ads and skins alone. The preferences pointer stays null, which Build refuses, so
// the caller must set it before passing the setup on.
GameWideContext::Setup GameWideContext::Setup::FromAssets(const std::filesystem::path& assets) {
  Setup setup;
  setup.ads = AdsManager::Settings::Load(assets / "services" / "ads.json");
  setup.skins = BallScriptableObject::LoadFolder(assets / "skins");
  return setup;
}

GameWideContext GameWideContext::Build(Engine& engine, const di::InjectorTable& injectors, Setup setup) {
  if (!setup.preferences) throw std::invalid_argument("the game-wide context needs the preference store");
  Scene& lasting = engine.LastingScene();
  if (lasting.GetSystem<di::Context>())
    throw std::logic_error("the game-wide context is built once per engine");

  di::Context& context = lasting.AddSystem<di::Context>("Game", injectors);
  // The folder is made through the container because setup is a by-value parameter that ends with
  // Build, and a reference to its member would dangle.
  context.BindInstance(context.Make<DataFolder>(setup.dataFolder));
  context.BindInstance(*setup.preferences);
  BindIfPresent(context, setup.scenes);
  if (PlatformServices* services = setup.services) {
    BindIfPresent(context, services->Ads);
    BindIfPresent(context, services->Analytics);
    BindIfPresent(context, services->GameServices);
    BindIfPresent(context, services->StoreReview);
    BindIfPresent(context, services->Haptics);
    BindIfPresent(context, services->Urls);
    BindIfPresent(context, services->Locales);
  }

  GameWideContext built;
  // While the root is detached its components stay asleep, which leaves time to set fields, bind
  // and inject.
  auto root = GameObject::CreateDetached(kRootName);
  // First, so the save is loaded before anything else wakes. A second owner would destroy its
  // object, here the whole game-wide root, so an owner that already lives is kept instead.
  const bool ownsData = DataCtrl::instance == nullptr;
  if (ownsData) {
    built._data = &root->AddComponent<DataCtrl>();
  } else {
    Log::Warning("a DataCtrl already lives; the game-wide context uses it");
    built._data = DataCtrl::instance;
  }
  built._reviewer = &root->AddComponent<AppReviewer>();
  built._ads = &root->AddComponent<AdsManager>();
  built._gameCenter = &root->AddComponent<GameCenterManager>();
  built._analytics = &root->AddComponent<AnalyticsManager>();
  built._status = &root->AddComponent<GameStatusManager>();
  built._shop = &root->AddComponent<BallSelectionManager>();
  built._ads->Apply(setup.ads);
  // The count must be read before the next line moves the vector away: with 12 skins this stores
  // 12, while the moved-from vector could report 0.
  built._status->skinCount = static_cast<int>(setup.skins.size());
  built._shop->items = std::move(setup.skins);

  context.BindInstance(*built._data);
  context.BindInstance(*built._reviewer);
  context.BindInstance(*built._ads);
  context.BindInstance(*built._gameCenter);
  context.BindInstance(*built._analytics);
  context.BindInstance(*built._status);
  // Bound under its own type and under IBallSkinChoice, so a consumer can ask for the interface
  // alone.
  context.BindInterfacesAndSelfTo<BallSelectionManager, IBallSkinChoice>(*built._shop);
  context.Build();

  // A DataCtrl that was already alive is bound above but not injected here, as it is not part of
  // this root.
  if (ownsData) InjectNow(context, *built._data);
  InjectNow(context, *built._reviewer);
  InjectNow(context, *built._ads);
  InjectNow(context, *built._gameCenter);
  InjectNow(context, *built._analytics);
  InjectNow(context, *built._status);
  InjectNow(context, *built._shop);

  built._context = &context;
  // Everything wakes, in the order added, as the root joins the lasting scene.
  built._root = &lasting.Adopt(std::move(root));
  return built;
}

}  // namespace bw
