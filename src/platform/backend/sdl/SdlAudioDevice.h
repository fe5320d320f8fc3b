#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/IAudioDevice.h"

namespace bw {

/// The sound output through SDL_mixer: effects on mixed channels, music on its stream.
/// Opening can fail (no sound card, no driver); the device then stays silent, logs once and
/// keeps every contract of `IAudioDevice`. One per process: SDL_mixer has one output.
/// Clips it loaded must be released before it is destroyed.
class SdlAudioDevice : public IAudioDevice {
 public:
  static constexpr int kChannels = 32;

  SdlAudioDevice();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  /// False when the output could not be opened: everything plays silently.
  bool IsOpen() const { return _open; }

  std::shared_ptr<const AudioClip> LoadClip(const std::string& resourcePath,
                                            const std::filesystem::path& file) override;
  AudioVoice Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(AudioVoice voice) override;
  void SetVolume(AudioVoice voice, float volume) override;
  bool IsPlaying(AudioVoice voice) const override;
  void PlayMusic(const AudioClip& clip, float volume, bool loop) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override;
  bool IsMusicPlaying() const override;

 private:
  int ChannelOf(AudioVoice voice) const;

  bool _open = false;
  std::uint64_t _nextVoice = 1;
  // The voice each channel last started: a stale handle never touches the channel's new sound.
  std::vector<std::uint64_t> _channelVoice;
};

}  // namespace bw
