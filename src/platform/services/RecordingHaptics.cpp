/*
 * Keeps emphasis pulses with both values held to 0..1, so 1.5 is stored as 1, and picks the
 * presets out of the mixed list.
 */
#include "platform/services/RecordingHaptics.h"

#include <algorithm>

namespace bw {

void RecordingHaptics::PlayEmphasis(float amplitude, float frequency) {
  _pulses.push_back(
      {EKind::Emphasis, std::nullopt, std::clamp(amplitude, 0.0f, 1.0f), std::clamp(frequency, 0.0f, 1.0f)});
}

std::vector<EHapticPreset> RecordingHaptics::Presets() const {
  std::vector<EHapticPreset> out;
  for (const auto& p : _pulses)
    if (p.preset) out.push_back(*p.preset);
  return out;
}

}  // namespace bw
