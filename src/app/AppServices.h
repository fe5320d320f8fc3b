#pragma once

#include <filesystem>
#include <memory>

#include "platform/audio/AudioClips.h"
#include "platform/audio/IAudioDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/CallbackQueue.h"
#include "platform/services/IAdService.h"
#include "platform/services/IAnalytics.h"
#include "platform/services/IGameServices.h"
#include "platform/services/IHaptics.h"
#include "platform/services/IStoreReview.h"
#include "platform/services/IUrlOpener.h"
#include "platform/services/Localization.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/DataFolder.h"

namespace bw {

class Engine;
struct AppOptions;

/// The devices and outside services of one run: the device's own where there is a device
/// (sound, rumble, the browser), local stand-ins for the outside services (a house video, a
/// local profile, analytics written to a file), and silent recorders in a headless run. Owns
/// them all and outlives the engine's scenes.
class AppServices {
 public:
  AppServices(const AppOptions& options, Engine& engine);
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  PlatformServices& Services() { return _services; }
  const DataFolder& Folder() const { return _folder; }
  PreferenceStore& Prefs() { return *_prefs; }

 private:
  Engine& _engine;
  DataFolder _folder;
  std::unique_ptr<PreferenceStore> _prefs;
  CallbackQueue _answers;
  std::unique_ptr<IAudioDevice> _audio;
  std::unique_ptr<AudioClips> _clips;
  std::unique_ptr<IHaptics> _haptics;
  std::unique_ptr<IUrlOpener> _urls;
  std::unique_ptr<IAdService> _ads;
  std::unique_ptr<IAnalytics> _analytics;
  std::unique_ptr<IGameServices> _gameServices;
  std::unique_ptr<IStoreReview> _storeReview;
  std::unique_ptr<Localization> _locales;
  PlatformServices _services;
};

}  // namespace bw
