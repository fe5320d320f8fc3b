#include "persistence/GamePrefs.h"

#include "platform/audio/IAudioDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/PlatformServices.h"

namespace bw {

bool GamePrefs::IsOn(const Component& from, std::string_view key) {
  PlatformServices* services = ServicesOf(from);
  return services && services->Prefs && services->Prefs->GetInt(key, 0) == 1;
}

void GamePrefs::Haptic(const Component& from, EHapticPreset preset) {
  if (!IsOn(from, VibrationEnabled)) return;
  PlatformServices* services = ServicesOf(from);
  if (services->Haptics) services->Haptics->PlayPreset(preset);
}

void GamePrefs::Sound(const Component& from, const std::shared_ptr<const AudioClip>& clip, float volume) {
  if (!clip || !IsOn(from, SoundEnabled)) return;
  PlatformServices* services = ServicesOf(from);
  if (services->Audio) services->Audio->Play(*clip, volume, false);
}

}  // namespace bw
