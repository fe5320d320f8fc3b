#pragma once

namespace bw {

class AudioClips;
class Component;
class IAdService;
class IAnalytics;
class IAudioDevice;
class IGameServices;
class IHaptics;
class IStoreReview;
class IUrlOpener;
class Localization;
class PreferenceStore;
class SceneManager;
class SpriteCache;

/// Every device and outside service of one run of the game, gathered by the app (SDL and local
/// services on a desktop, recording fakes headless) and handed to the engine with
/// `Engine::SetServices`. Nothing here is owned: the app keeps each service alive longer than
/// the engine's scenes. Any pointer may be empty; callers check and log rather than crash.
/// This is not a global: two engines (two tests) each see their own set.
struct PlatformServices {
  IAudioDevice* Audio = nullptr;
  AudioClips* Clips = nullptr;
  IHaptics* Haptics = nullptr;
  IUrlOpener* Urls = nullptr;
  IAdService* Ads = nullptr;
  IAnalytics* Analytics = nullptr;
  IGameServices* GameServices = nullptr;
  IStoreReview* StoreReview = nullptr;
  Localization* Locales = nullptr;
  /// The player's switches and choices (sound, music, vibration, language, one-time notices).
  PreferenceStore* Prefs = nullptr;
  /// Pictures by resource path ("Sprites/Balls/Default"), for what the game loads at run time.
  SpriteCache* Sprites = nullptr;
  /// The build order and scene loads.
  SceneManager* Scenes = nullptr;
};

/// The services of the engine running this component's scene; none outside a scene or when
/// the app gave the engine none.
PlatformServices* ServicesOf(const Component& component);

}  // namespace bw
