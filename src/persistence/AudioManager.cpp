#include "persistence/AudioManager.h"

#include "persistence/GamePrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "platform/services/PlatformServices.h"

namespace bw {

AudioManager* AudioManager::instance = nullptr;

void AudioManager::Awake() {
  if (instance == nullptr) {
    instance = this;
    if (Engine* engine = GetEngine()) engine->DontDestroyOnLoad(GetGameObject());
    return;
  }
  _duplicate = true;
  GameObject::Destroy(GetGameObject());
}

void AudioManager::Start() {
  if (_duplicate) return;
  PlatformServices* services = ServicesOf(*this);
  PreferenceStore* prefs = services ? services->Prefs : nullptr;
  // Music is on until the player turns it off; the key is written now so the settings screen
  // starts from the same value, and saved with the next save of the store.
  if (prefs && !prefs->HasKey(GamePrefs::MusicEnabled)) prefs->SetInt(GamePrefs::MusicEnabled, 1);
  _musicEnabled = prefs && prefs->GetInt(GamePrefs::MusicEnabled, 0) == 1;
  if (!audioSource) return;
  if (_musicEnabled) {
    audioSource->Play();
  } else {
    audioSource->Stop();
  }
}

void AudioManager::ToggleMusic() {
  const bool wasOn = _musicEnabled;
  _musicEnabled = !_musicEnabled;
  if (!audioSource) return;
  if (wasOn) {
    audioSource->Stop();
  } else {
    audioSource->Play();
  }
}

void AudioManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace bw
