#pragma once

#include <memory>
#include <string_view>

#include "platform/services/IHaptics.h"

namespace bw {

class AudioClip;
class Component;

/// The player's switches, read from the preference store and seen at once when they change. A
/// switch is on only when its value is exactly 1; a missing key (or a scene without a preference
/// store) reads as off.
class GamePrefs {
 public:
  static constexpr std::string_view SoundEnabled = "SoundEnabled";
  static constexpr std::string_view MusicEnabled = "MusicEnabled";
  static constexpr std::string_view VibrationEnabled = "VibrationEnabled";
  static constexpr std::string_view SelectedLocale = "SelectedLocale";
  static constexpr std::string_view OverlapPanelShown = "OverlapPanelShown";
  /// The level's buttons and tray mirrored for the left thumb.
  static constexpr std::string_view LeftHandedEnabled = "LeftHanded";
  /// Texts drawn larger where their boxes have room.
  static constexpr std::string_view LargeTextEnabled = "LargeText";
  /// Decorative motion (panels growing in, the hint button's pulse, the star's burst) left out.
  static constexpr std::string_view ReducedMotionEnabled = "ReducedMotion";

  static bool IsOn(const Component& from, std::string_view key);
  /// True when the player asked for less motion. Read it only where a decorative tween or
  /// animation starts: the game's rules (physics, turns, mover speeds, timings) never ask.
  static bool ReducedMotion(const Component& from) { return IsOn(from, ReducedMotionEnabled); }
  /// Plays a haptic preset when vibration is on.
  static void Haptic(const Component& from, EHapticPreset preset);
  /// Plays `clip` once when sound is on, straight on the sound device: it is not cut off when
  /// `from` is disabled or its scene unloads (a shattered block, a button that changes scene).
  /// Nothing without a clip or a device.
  static void Sound(const Component& from, const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f);
};

}  // namespace bw
