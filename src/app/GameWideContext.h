#pragma once

#include <filesystem>
#include <vector>

#include "ads/AdsManager.h"
#include "platform/storage/DataFolder.h"
#include "skins/BallScriptableObject.h"

namespace bw {

class AnalyticsManager;
class AppReviewer;
class BallSelectionManager;
class DataCtrl;
class Engine;
class GameCenterManager;
class GameObject;
class GameStatusManager;
class PreferenceStore;
class SceneManager;
struct PlatformServices;

namespace di {
class Context;
class InjectorTable;
}  // namespace di

/// The objects that outlive every scene, built once before the first scene: one root object
/// "GameWide" in the engine's lasting scene with the save's owner, the
/// game status, the review prompt, the ads and game-services fronts, the analytics start-up and
/// the skin shop, all bound in the game-wide container that every scene's container has as its
/// parent. The container belongs to the lasting scene, so it lives exactly as long as the engine.
class GameWideContext {
 public:
  static constexpr const char* kRootName = "GameWide";

  struct Setup {
    DataFolder dataFolder{std::filesystem::path()};
    /// Required; must outlive the engine.
    PreferenceStore* preferences = nullptr;
    /// When given, the game status and the shop hear every scene load; must outlive the engine.
    SceneManager* scenes = nullptr;
    /// Every service present is bound by its interface; must outlive the engine.
    PlatformServices* services = nullptr;
    AdsManager::Settings ads;
    std::vector<BallScriptableObject> skins;

    /// The build's ad settings (`services/ads.json`) and the skins (`skins/`) of an assets
    /// folder; problems are logged and leave ads in test mode or a skin out.
    static Setup FromAssets(const std::filesystem::path& assets);
  };

  /// Builds, binds, injects and wakes everything: the save is loaded (or created) and the ad
  /// service started before this returns, the analytics service on the first frame. `injectors`
  /// is the app's full table: the scenes' containers inject through it. Once per engine; a
  /// second call throws std::logic_error. Throws std::invalid_argument without preferences.
  static GameWideContext Build(Engine& engine, const di::InjectorTable& injectors, Setup setup);

  di::Context& Context() const { return *_context; }
  GameObject& Root() const { return *_root; }
  DataCtrl& Data() const { return *_data; }
  GameStatusManager& Status() const { return *_status; }
  AppReviewer& Reviewer() const { return *_reviewer; }
  AdsManager& Ads() const { return *_ads; }
  GameCenterManager& GameCenter() const { return *_gameCenter; }
  AnalyticsManager& Analytics() const { return *_analytics; }
  BallSelectionManager& Shop() const { return *_shop; }

 private:
  GameWideContext() = default;

  di::Context* _context = nullptr;
  GameObject* _root = nullptr;
  DataCtrl* _data = nullptr;
  GameStatusManager* _status = nullptr;
  AppReviewer* _reviewer = nullptr;
  AdsManager* _ads = nullptr;
  GameCenterManager* _gameCenter = nullptr;
  AnalyticsManager* _analytics = nullptr;
  BallSelectionManager* _shop = nullptr;
};

}  // namespace bw
