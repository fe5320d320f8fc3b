/*
 * Builds the recording services and gathers their addresses in one table for the engine. The table
 * points into this object's own members, so a copy would still refer to the original's.
 */
#include "platform/services/RecordingPlatformServices.h"

#include "platform/runtime/Engine.h"

namespace bw {

RecordingPlatformServices::RecordingPlatformServices(const std::filesystem::path& assetsFolder)
    : _clips(_audio, assetsFolder / "audio"), _locales(assetsFolder / "locales") {
  _locales.Initialize();
  _services.Audio = &_audio;
  _services.Clips = &_clips;
  _services.Haptics = &_haptics;
  _services.Urls = &_urls;
  _services.Ads = &_ads;
  _services.Analytics = &_analytics;
  _services.GameServices = &_gameServices;
  _services.StoreReview = &_storeReview;
  _services.Locales = &_locales;
}

void RecordingPlatformServices::AttachTo(Engine& engine) {
  // Hands over the clock's address, not a reading of it.
  _audio.SetClock(&engine.GetTime());
  engine.SetServices(&_services);
}

}  // namespace bw
