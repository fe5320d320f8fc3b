#include "app/AppServices.h"

#include "app/AppOptions.h"
#include "persistence/GamePrefs.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backend/Backends.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalStoreReview.h"
#include "platform/services/RecordingHaptics.h"
#include "platform/services/RecordingUrlOpener.h"
#include "platform/storage/AtomicFile.h"
#include "replay/ReplayRecorder.h"

namespace bw {
namespace {

DataFolder ChooseFolder(const AppOptions& options) {
  // Asking the device for its folder creates it, so only ask when no folder was given.
  std::filesystem::path device = options.dataDir.empty() ? Backends::UserDataFolder() : std::string();
  DataFolder folder = DataFolder::Choose(options.dataDir, device);
  if (auto error = folder.Create()) Log::Error(error->message);
  // A game killed in the middle of a save leaves its temporary file; nothing else will.
  std::size_t removed = AtomicFile::RemoveLeftovers(folder.Path()) +
                        AtomicFile::RemoveLeftovers(folder.Path() / ReplayRecorder::kFolder);
  if (removed > 0)
    Log::Info("removed " + std::to_string(removed) + " unfinished temporary files from " +
              folder.Path().string());
  return folder;
}

}  // namespace

AppServices::AppServices(const AppOptions& options, Engine& engine)
    : _engine(engine), _folder(ChooseFolder(options)), _prefs(std::make_unique<PreferenceStore>(_folder)) {
  // A headless run touches no device: its sounds, rumbles and links are only recorded.
  if (options.headless) {
    _audio = std::make_unique<RecordingAudioDevice>(&engine.GetTime());
    _haptics = std::make_unique<RecordingHaptics>();
    _urls = std::make_unique<RecordingUrlOpener>();
  } else {
    _audio = Backends::OpenAudio();
    _haptics = Backends::OpenHaptics();
    _urls = Backends::OpenUrlOpener();
  }
  _clips = std::make_unique<AudioClips>(*_audio, std::filesystem::path(options.assetsDir) / "audio");
  _ads = std::make_unique<LocalAdService>(_answers);
  _analytics = std::make_unique<LocalAnalytics>(_folder.Path());
  _gameServices = std::make_unique<LocalGameServices>(_answers, _folder.Path());
  _storeReview = std::make_unique<LocalStoreReview>(_answers);
  _locales = std::make_unique<Localization>(std::filesystem::path(options.assetsDir) / "locales");
  _locales->Initialize(options.headless ? std::vector<std::string>{} : Backends::PreferredLocales());
  // The player's own choice of language holds from the first scene on, whichever scene that is
  // and with or without a window; an unknown code leaves the start-up choice.
  if (const std::string chosen = _prefs->GetString(GamePrefs::SelectedLocale); !chosen.empty()) {
    if (const Locale* locale = _locales->FindLocale(chosen)) _locales->SelectLocale(locale);
  }

  _services.Audio = _audio.get();
  _services.Clips = _clips.get();
  _services.Haptics = _haptics.get();
  _services.Urls = _urls.get();
  _services.Ads = _ads.get();
  _services.Analytics = _analytics.get();
  _services.GameServices = _gameServices.get();
  _services.StoreReview = _storeReview.get();
  _services.Locales = _locales.get();
  _services.Prefs = _prefs.get();
  _engine.SetServices(&_services);
  _engine.AddService(_answers);
}

AppServices::~AppServices() {
  _engine.RemoveService(_answers);
  _engine.SetServices(nullptr);
  _prefs->Save();
}

}  // namespace bw
