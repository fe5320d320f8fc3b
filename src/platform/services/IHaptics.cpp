/*
 * Gives haptic presets readable names; a value outside the enum yields "Unknown" instead of
 * running off the end.
 */
#include "platform/services/IHaptics.h"

namespace bw {

std::string_view ToString(EHapticPreset preset) {
  switch (preset) {
    case EHapticPreset::SoftImpact:
      return "SoftImpact";
    case EHapticPreset::LightImpact:
      return "LightImpact";
    case EHapticPreset::Failure:
      return "Failure";
  }
  return "Unknown";
}

}  // namespace bw
