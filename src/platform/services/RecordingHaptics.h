#pragma once

#include <optional>
#include <vector>

#include "platform/services/IHaptics.h"

namespace bw {

/// The headless motor: writes down every pulse, in order.
class RecordingHaptics : public IHaptics {
 public:
  enum class EKind { Preset, Emphasis, Vibrate };
  struct Pulse {
    EKind kind;
    std::optional<EHapticPreset> preset;  ///< set for presets only
    float amplitude = 0;
    float frequency = 0;
  };

  void PlayPreset(EHapticPreset preset) override { _pulses.push_back({EKind::Preset, preset, 0, 0}); }
  void PlayEmphasis(float amplitude, float frequency) override;
  void Vibrate() override { _pulses.push_back({EKind::Vibrate, std::nullopt, 0, 0}); }

  const std::vector<Pulse>& Pulses() const { return _pulses; }
  /// The presets played, in order, leaving out the other pulses.
  std::vector<EHapticPreset> Presets() const;
  void Clear() { _pulses.clear(); }

 private:
  std::vector<Pulse> _pulses;
};

}  // namespace bw
