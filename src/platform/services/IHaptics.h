#pragma once

#include <string_view>

namespace bw {

/// The short feedback patterns the game plays on the device's vibration motor.
enum class EHapticPreset { SoftImpact, LightImpact, Failure };

std::string_view ToString(EHapticPreset preset);

/// The vibration motor. Calls never fail and never block; a device without a motor does
/// nothing. It does not read the game's vibration preference: callers check it first.
class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void PlayPreset(EHapticPreset preset) = 0;
  /// One short pulse; amplitude and frequency are 0 to 1 (clamped), frequency being how sharp
  /// the pulse feels where the motor can tell.
  virtual void PlayEmphasis(float amplitude, float frequency) = 0;
  /// The platform's default short vibration.
  virtual void Vibrate() = 0;
};

}  // namespace bw
