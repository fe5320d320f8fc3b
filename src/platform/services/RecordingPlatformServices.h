#pragma once

#include <filesystem>

#include "platform/audio/AudioClips.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/services/Localization.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/RecordingAdService.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/RecordingGameServices.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/RecordingStoreReview.h"
#include "platform/services/RecordingUrlOpener.h"

namespace bw {

class Engine;

/// A full set of recording devices and services for tests and the headless game, with the
/// real clip finder and localisation reading from an assets folder (`audio/`, `locales/`).
/// It must outlive the engine it is attached to.
class RecordingPlatformServices {
 public:
  explicit RecordingPlatformServices(const std::filesystem::path& assetsFolder);
  RecordingPlatformServices(const RecordingPlatformServices&) = delete;
  RecordingPlatformServices& operator=(const RecordingPlatformServices&) = delete;

  /// Hands the services to the engine and stamps the sound calls with its clock.
  void AttachTo(Engine& engine);

  PlatformServices& Services() { return _services; }
  RecordingAudioDevice& Audio() { return _audio; }
  AudioClips& Clips() { return _clips; }
  RecordingHaptics& Haptics() { return _haptics; }
  RecordingUrlOpener& Urls() { return _urls; }
  RecordingAdService& Ads() { return _ads; }
  RecordingAnalytics& Analytics() { return _analytics; }
  RecordingGameServices& GameServices() { return _gameServices; }
  RecordingStoreReview& StoreReview() { return _storeReview; }
  Localization& Locales() { return _locales; }

 private:
  RecordingAudioDevice _audio;
  AudioClips _clips;
  RecordingHaptics _haptics;
  RecordingUrlOpener _urls;
  RecordingAdService _ads;
  RecordingAnalytics _analytics;
  RecordingGameServices _gameServices;
  RecordingStoreReview _storeReview;
  Localization _locales;
  PlatformServices _services;
};

}  // namespace bw
