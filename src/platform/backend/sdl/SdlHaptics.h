#pragma once

#include "platform/services/IHaptics.h"

struct _SDL_Haptic;

namespace bw {

/// Haptics through SDL's rumble on the first haptic device (a phone's motor, a pad). With no
/// device, or one without rumble, every call does nothing. A rumble has only a strength and a
/// length, so each preset is one pulse of its own strength and length.
class SdlHaptics : public IHaptics {
 public:
  /// A rumble's strength (0 to 1) and length.
  struct Rumble {
    float strength;
    unsigned milliseconds;
  };
  static Rumble PresetRumble(EHapticPreset preset);
  static Rumble EmphasisRumble(float amplitude, float frequency);
  static constexpr Rumble kDefaultVibration{0.6f, 400};

  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  bool HasDevice() const { return _haptic != nullptr; }

  void PlayPreset(EHapticPreset preset) override { Play(PresetRumble(preset)); }
  void PlayEmphasis(float amplitude, float frequency) override { Play(EmphasisRumble(amplitude, frequency)); }
  void Vibrate() override { Play(kDefaultVibration); }

 private:
  void Play(Rumble rumble);

  _SDL_Haptic* _haptic = nullptr;
  bool _subsystem = false;
};

}  // namespace bw
