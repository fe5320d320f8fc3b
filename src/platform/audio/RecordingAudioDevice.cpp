/*
 * Imitates a sound device by bookkeeping alone. Calls that load, start, stop or change sound are
 * logged with frame and time, while voices and music also keep their start time and length. No
 * timer ends a sound: the playing queries compare the elapsed clock time with the length that
 * LoadClip measured.
 */
#include "platform/audio/RecordingAudioDevice.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/backend/AssetFiles.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"

namespace bw {
namespace {

// Assembled byte by byte, so neither the host's byte order nor alignment matters: hex 10 27 00 00
// reads as 10000.
std::uint32_t ReadLe32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

// Only the RIFF chunk headers are read: enough to tell how long the sound lasts, which is all
// the headless game needs to know about a clip.
float WavLength(const std::filesystem::path& file) {
  const std::optional<std::string> bytes = AssetFiles::ReadFile(file);
  if (!bytes) return 0;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
  const std::size_t end = bytes->size();
  // The size test comes first, because the comparisons read up to byte 12.
  if (end < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return 0;
  std::uint32_t byteRate = 0;
  for (std::size_t at = 12; at + 8 <= end;) {
    const std::uint32_t size = ReadLe32(data + at + 4);
    if (std::memcmp(data + at, "fmt ", 4) == 0 && size >= 16) {
      if (at + 8 + 16 > end) return 0;
      // In a WAV format chunk the bytes per second follow the format tag, channel count and sample
      // rate, 8 bytes into the body.
      byteRate = ReadLe32(data + at + 8 + 8);
    } else if (std::memcmp(data + at, "data", 4) == 0) {
      // 88200 data bytes at 44100 bytes per second last 2 seconds. If no format chunk came earlier
      // the rate is 0, and so is the length, meaning unknown.
      return byteRate ? float(double(size) / byteRate) : 0.0f;
    }
    // RIFF pads odd chunks to an even size: a 5-byte body advances 8 + 5 + 1 = 14.
    at += 8 + std::size_t{size} + (size & 1);
  }
  return 0;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// Without a clock time stands at 0, so a sound of known length does not end by itself.
double RecordingAudioDevice::Now() const { return _clock ? _clock->UnscaledTime() : 0.0; }

void RecordingAudioDevice::Record(ECall kind, std::string clip, float volume, bool loop, AudioVoice voice) {
  _calls.push_back({kind, std::move(clip), volume, loop, voice, _clock ? _clock->FrameCount() : 0, Now()});
}

std::shared_ptr<const AudioClip> RecordingAudioDevice::LoadClip(const std::string& resourcePath,
                                                                const std::filesystem::path& file) {
  if (!AssetFiles::CanOpen(file)) {
    Log::Error(file.string() + ": cannot load sound: no such file");
    return nullptr;
  }
  const float length = file.extension() == ".wav" ? WavLength(file) : 0.0f;
  Record(ECall::Load, resourcePath, 0, false, {});
  return std::make_shared<AudioClip>(resourcePath, file, length);
}

AudioVoice RecordingAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  // Ids start at 1, since 0 marks an empty handle.
  AudioVoice voice{_nextVoice++};
  _voices[voice.id] = {clip.ResourcePath(), loop, clip.Length(), Now()};
  Record(ECall::Play, clip.ResourcePath(), Clamp01(volume), loop, voice);
  return voice;
}

// Logged even if the voice is unknown or was stopped before; the erase then does nothing.
void RecordingAudioDevice::Stop(AudioVoice voice) {
  Record(ECall::Stop, {}, 0, false, voice);
  _voices.erase(voice.id);
}

void RecordingAudioDevice::SetVolume(AudioVoice voice, float volume) {
  Record(ECall::SetVolume, {}, Clamp01(volume), false, voice);
}

bool RecordingAudioDevice::IsPlaying(AudioVoice voice) const {
  auto it = _voices.find(voice.id);
  if (it == _voices.end()) return false;
  const Voice& v = it->second;
  // A 2-second voice started at time 10 plays at 11.9 and no longer at 12.
  return v.loop || v.length <= 0 || Now() - v.start < v.length;
}

void RecordingAudioDevice::PlayMusic(const AudioClip& clip, float volume, bool loop) {
  Record(ECall::PlayMusic, clip.ResourcePath(), Clamp01(volume), loop, {});
  _musicPlaying = true;
  _musicLoops = loop;
  _musicLength = clip.Length();
  _musicStart = Now();
}

void RecordingAudioDevice::StopMusic() {
  Record(ECall::StopMusic, {}, 0, false, {});
  _musicPlaying = false;
}

void RecordingAudioDevice::SetMusicVolume(float volume) {
  Record(ECall::SetMusicVolume, {}, Clamp01(volume), false, {});
}

// The flag stays set when a track runs out, so the time test is what reports its end.
bool RecordingAudioDevice::IsMusicPlaying() const {
  return _musicPlaying && (_musicLoops || _musicLength <= 0 || Now() - _musicStart < _musicLength);
}

std::vector<RecordingAudioDevice::Call> RecordingAudioDevice::CallsOf(ECall kind) const {
  std::vector<Call> out;
  for (const auto& c : _calls)
    if (c.kind == kind) out.push_back(c);
  return out;
}

// Voices that ran out stay in the map until stopped, hence the filter; ids grow, so the result is
// in starting order.
std::vector<std::string> RecordingAudioDevice::PlayingClips() const {
  std::vector<std::string> out;
  for (const auto& [id, v] : _voices)
    if (IsPlaying(AudioVoice{id})) out.push_back(v.clip);
  return out;
}

}  // namespace bw
