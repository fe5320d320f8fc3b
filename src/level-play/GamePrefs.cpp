/*
 * Reads on/off preferences through the services of the component passed in, and plays haptics only
 * when vibration is on.
 */
#include "level-play/GamePrefs.h"

#include "platform/prefs/PreferenceStore.h"
#include "platform/services/PlatformServices.h"

namespace bw {

bool GamePrefs::IsOn(const Component& from, std::string_view key) {
  PlatformServices* services = ServicesOf(from);
  // Missing services, a missing store or an unset key all read as off.
  return services && services->Prefs && services->Prefs->GetInt(key, 0) == 1;
}

void GamePrefs::Haptic(const Component& from, EHapticPreset preset) {
  if (!IsOn(from, VibrationEnabled)) return;
  PlatformServices* services = ServicesOf(from);
  // IsOn returned true, so services cannot be null here.
  if (services->Haptics) services->Haptics->PlayPreset(preset);
}

}  // namespace bw
