#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/IAudioDevice.h"

namespace bw {

class Time;

/// The headless sound output: plays nothing and writes down every call with the frame and
/// the unscaled time of the clock it was given. A non-looping voice counts as playing for its
/// clip's length (WAV files are measured; a clip of unknown length plays until stopped).
class RecordingAudioDevice : public IAudioDevice {
 public:
  enum class ECall { Load, Play, Stop, SetVolume, PlayMusic, StopMusic, SetMusicVolume };
  struct Call {
    ECall kind;
    std::string clip;  ///< resource path; empty for calls about a voice or the music alone
    float volume = 0;
    bool loop = false;
    AudioVoice voice;
    long frame = 0;
    double time = 0;
  };

  /// `clock` stamps the calls and ends voices; without one every call is at frame 0, time 0.
  explicit RecordingAudioDevice(const Time* clock = nullptr) : _clock(clock) {}
  void SetClock(const Time* clock) { _clock = clock; }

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

  const std::vector<Call>& Calls() const { return _calls; }
  /// The calls of one kind, in order.
  std::vector<Call> CallsOf(ECall kind) const;
  /// Resource paths of the voices playing now.
  std::vector<std::string> PlayingClips() const;
  void ClearCalls() { _calls.clear(); }

 private:
  struct Voice {
    std::string clip;
    bool loop;
    float length;
    double start;
  };
  double Now() const;
  void Record(ECall kind, std::string clip, float volume, bool loop, AudioVoice voice);

  const Time* _clock;
  std::vector<Call> _calls;
  std::map<std::uint64_t, Voice> _voices;
  std::uint64_t _nextVoice = 1;
  bool _musicPlaying = false;
  bool _musicLoops = false;
  float _musicLength = 0;
  double _musicStart = 0;
};

}  // namespace bw
