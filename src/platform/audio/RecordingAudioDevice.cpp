#include "platform/audio/RecordingAudioDevice.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/time/Time.h"

namespace bw {
namespace {

std::uint32_t ReadLe32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

// Only the RIFF chunk headers are read: enough to tell how long the sound lasts, which is all
// the headless game needs to know about a clip.
float WavLength(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return 0;
  if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) return 0;
  std::uint32_t byteRate = 0;
  std::array<unsigned char, 8> header{};
  while (in.read(reinterpret_cast<char*>(header.data()), header.size())) {
    const std::uint32_t size = ReadLe32(header.data() + 4);
    if (std::memcmp(header.data(), "fmt ", 4) == 0 && size >= 16) {
      std::array<unsigned char, 16> fmt{};
      if (!in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return 0;
      byteRate = ReadLe32(fmt.data() + 8);
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(header.data(), "data", 4) == 0) {
      return byteRate ? float(double(size) / byteRate) : 0.0f;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return 0;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

double RecordingAudioDevice::Now() const { return _clock ? _clock->UnscaledTime() : 0.0; }

void RecordingAudioDevice::Record(ECall kind, std::string clip, float volume, bool loop, AudioVoice voice) {
  _calls.push_back({kind, std::move(clip), volume, loop, voice, _clock ? _clock->FrameCount() : 0, Now()});
}

std::shared_ptr<const AudioClip> RecordingAudioDevice::LoadClip(const std::string& resourcePath,
                                                                const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Log::Error(file.string() + ": cannot load sound: no such file");
    return nullptr;
  }
  const float length = file.extension() == ".wav" ? WavLength(file) : 0.0f;
  Record(ECall::Load, resourcePath, 0, false, {});
  return std::make_shared<AudioClip>(resourcePath, file, length);
}

AudioVoice RecordingAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  AudioVoice voice{_nextVoice++};
  _voices[voice.id] = {clip.ResourcePath(), loop, clip.Length(), Now()};
  Record(ECall::Play, clip.ResourcePath(), Clamp01(volume), loop, voice);
  return voice;
}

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

bool RecordingAudioDevice::IsMusicPlaying() const {
  return _musicPlaying && (_musicLoops || _musicLength <= 0 || Now() - _musicStart < _musicLength);
}

std::vector<RecordingAudioDevice::Call> RecordingAudioDevice::CallsOf(ECall kind) const {
  std::vector<Call> out;
  for (const auto& c : _calls)
    if (c.kind == kind) out.push_back(c);
  return out;
}

std::vector<std::string> RecordingAudioDevice::PlayingClips() const {
  std::vector<std::string> out;
  for (const auto& [id, v] : _voices)
    if (IsPlaying(AudioVoice{id})) out.push_back(v.clip);
  return out;
}

}  // namespace bw
