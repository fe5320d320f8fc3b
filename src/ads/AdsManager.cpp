/*
 * Reads the ad settings and hands the game identifier to the ad service. Load builds Settings from
 * JSON, Apply copies them into the component, and Awake picks the platform's identifier and passes
 * the component along as listener. Inject and Apply must therefore run before Awake, as neither
 * starts anything itself.
 */
#include "ads/AdsManager.h"

#include "ads/AdPlatform.h"
#include "platform/backend/AssetJson.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonFile.h"

namespace bw {

AdsManager::Settings AdsManager::Settings::Load(const std::filesystem::path& file) {
  try {
    const auto json = LoadAssetJson<nlohmann::ordered_json>(file, file.string());
    const JsonField root(json, file.string());
    root.Keys({"_testMode", "_androidGameId", "_iOsGameId"});
    // Absent keys keep their defaults: a file holding only _androidGameId still gives testMode
    // true, so Awake returns early.
    Settings read;
    if (auto testMode = root.Find("_testMode")) read.testMode = testMode->Bool();
    if (auto id = root.Find("_androidGameId")) read.androidGameId = id->String();
    if (auto id = root.Find("_iOsGameId")) read.iOsGameId = id->String();
    return read;
  } catch (const DataFileError& e) {
    Log::Error(std::string("ads stay off: ") + e.what());
    // Fresh settings drop whatever was read before the error, such as a false _testMode.
    return Settings{};
  }
}

void AdsManager::Inject(di::Optional<IAdService> ads) { _ads = ads; }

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
