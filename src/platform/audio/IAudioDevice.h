#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace bw {

/// One playing sound. Handles are never reused, so a handle whose sound has ended (and whose
/// mixer channel went to another sound) stops nothing and reads as not playing.
struct AudioVoice {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const AudioVoice&) const = default;
};

/// The sound output: mixed sound effects on voices and one music stream. Everything runs on
/// the main thread. Volumes are 0 to 1 and are clamped. Bad input (a missing or unreadable
/// file, a clip of another device) is logged and plays nothing; the device never throws.
class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;

  /// Decodes a WAV or OGG file; returns none (and logs which file) when it cannot.
  virtual std::shared_ptr<const AudioClip> LoadClip(const std::string& resourcePath,
                                                    const std::filesystem::path& file) = 0;

  /// Starts `clip` on a free voice; `loop` repeats it until stopped. Returns an empty handle
  /// when no voice is free or the clip cannot play.
  virtual AudioVoice Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(AudioVoice voice) = 0;
  virtual void SetVolume(AudioVoice voice, float volume) = 0;
  virtual bool IsPlaying(AudioVoice voice) const = 0;

  /// The single music stream: starting music replaces what was playing.
  virtual void PlayMusic(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual bool IsMusicPlaying() const = 0;
};

}  // namespace bw
