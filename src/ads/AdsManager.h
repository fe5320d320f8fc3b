#pragma once

#include <filesystem>
#include <string>

#include "platform/di/Optional.h"
#include "platform/scene/Component.h"
#include "platform/services/IAdService.h"

namespace bw {

/// Starts the ad service once, when it wakes, so that rewarded videos can load; in test mode the
/// service is never started and no video can load. The service's answers change nothing but the
/// log: the game never waits for ads.
class AdsManager : public Component, public IAdInitializationListener {
 public:
  /// The game's identifiers at the ad service and the test switch are settings of the build,
  /// kept in `assets/services/ads.json`:
  ///
  ///     {"_testMode": false, "_androidGameId": "...", "_iOsGameId": "..."}
  struct Settings {
    bool testMode = true;
    std::string androidGameId;
    std::string iOsGameId;

    /// A missing or bad file is logged and gives test mode, so a broken build shows no ads
    /// rather than failing.
    static Settings Load(const std::filesystem::path& file);
  };

  /// When set, the ad service is not started at all.
  bool _testMode = true;
  std::string _androidGameId;
  std::string _iOsGameId;
  /// The identifier chosen for the running platform; set on start-up.
  std::string _gameId;

  void Inject(di::Optional<IAdService> ads);
  /// Takes the build's settings; must come before the component wakes.
  void Apply(const Settings& settings);

  void OnInitializationComplete() override;
  void OnInitializationFailed(EAdInitializationError error, const std::string& message) override;

 protected:
  void Awake() override;

 private:
  IAdService* _ads = nullptr;
};

}  // namespace bw
