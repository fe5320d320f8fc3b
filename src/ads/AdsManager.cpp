#include "ads/AdsManager.h"

#include <nlohmann/json.hpp>

#include "ads/AdPlatform.h"
#include "platform/backend/AssetFiles.h"
#include "platform/core/Log.h"
#include "skins/BallSelectionManager.h"

namespace bw {

AdsManager::Settings AdsManager::Settings::Load(const std::filesystem::path& file) {
  Settings settings;
  std::string error;
  auto bytes = AssetFiles::ReadFile(file, &error, 1 << 16);
  if (!bytes) {
    Log::Error("ads stay off: " + error);
    return settings;
  }
  try {
    const auto json = nlohmann::json::parse(*bytes);
    if (!json.is_object()) throw std::runtime_error("expected an object");
    Settings read;
    for (const auto& [key, value] : json.items()) {
      if (key == "_testMode" && value.is_boolean()) {
        read.testMode = value.get<bool>();
      } else if (key == "_androidGameId" && value.is_string()) {
        read.androidGameId = value.get<std::string>();
      } else if (key == "_iOsGameId" && value.is_string()) {
        read.iOsGameId = value.get<std::string>();
      } else {
        throw std::runtime_error("\"" + key +
                                 "\": expected \"_testMode\" (true or false), \"_androidGameId\" or "
                                 "\"_iOsGameId\" (strings), got " +
                                 value.dump());
      }
    }
    return read;
  } catch (const std::exception& e) {
    Log::Error("ads stay off: " + file.string() + ": " + e.what());
    return settings;
  }
}

void AdsManager::Inject(di::Optional<IAdService> ads, di::Optional<BallSelectionManager> shop) {
  _ads = ads;
  _shop = shop;
}

void AdsManager::Apply(const Settings& settings) {
  _testMode = settings.testMode;
  _androidGameId = settings.androidGameId;
  _iOsGameId = settings.iOsGameId;
}

void AdsManager::Awake() {
  if (_testMode) return;
  _gameId = AdPlatform::Choose(_androidGameId, _iOsGameId);
  if (!_ads) {
    Log::Error("AdsManager has no ad service; rewarded videos will not load");
    return;
  }
  _ads->Initialize(_gameId, false, *this, Watch());
}

void AdsManager::OnInitializationComplete() {}

void AdsManager::OnInitializationFailed(EAdInitializationError error, const std::string& message) {
  Log::Info("Ad service initialization failed: " + std::string(ToString(error)) + " - " + message);
}

}  // namespace bw
