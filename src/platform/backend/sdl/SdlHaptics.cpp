#include "platform/backend/sdl/SdlHaptics.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace bw {

SdlHaptics::Rumble SdlHaptics::PresetRumble(EHapticPreset preset) {
  switch (preset) {
    case EHapticPreset::SoftImpact:
      return {0.35f, 25};
    case EHapticPreset::LightImpact:
      return {0.2f, 15};
    case EHapticPreset::Failure:
      // A lost run should be felt through the hand, not just noticed.
      return {0.9f, 300};
  }
  return {0, 0};
}

SdlHaptics::Rumble SdlHaptics::EmphasisRumble(float amplitude, float frequency) {
  amplitude = std::clamp(amplitude, 0.0f, 1.0f);
  frequency = std::clamp(frequency, 0.0f, 1.0f);
  // With no sharpness to set, a low frequency is rendered as a slightly longer, duller pulse.
  return {amplitude, static_cast<unsigned>(20 + 30 * (1.0f - frequency))};
}

SdlHaptics::SdlHaptics() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    Log::Info(std::string("No haptics: ") + SDL_GetError());
    return;
  }
  _subsystem = true;
  if (SDL_NumHaptics() <= 0) return;
  _haptic = SDL_HapticOpen(0);
  if (!_haptic) return;
  if (SDL_HapticRumbleSupported(_haptic) != SDL_TRUE || SDL_HapticRumbleInit(_haptic) != 0) {
    SDL_HapticClose(_haptic);
    _haptic = nullptr;
  }
}

SdlHaptics::~SdlHaptics() {
  if (_haptic) SDL_HapticClose(_haptic);
  if (_subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Play(Rumble rumble) {
  if (!_haptic || rumble.strength <= 0 || rumble.milliseconds == 0) return;
  SDL_HapticRumblePlay(_haptic, rumble.strength, rumble.milliseconds);
}

}  // namespace bw
