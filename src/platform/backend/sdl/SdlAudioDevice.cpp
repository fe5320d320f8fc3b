/*
 * Plays effects on SDL_mixer's channels and music on its single stream, or does nothing when the
 * output did not open. LoadClip reads only a sound's header and attaches an empty SdlClipData,
 * which Play and PlayMusic fill on first use. Play returns a voice that packs a running number
 * with its channel; Stop, SetVolume and IsPlaying turn it back through ChannelOf, which refuses a
 * voice whose channel has since been given to another.
 */
#include "platform/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>

#include "platform/backend/sdl/SoundHeader.h"
#include "platform/core/Log.h"

namespace bw {
namespace {

// Decoded samples for effects, made when a clip is first played as an effect, and the streamed
// form for music made only when a clip is first played as music (a track is not worth decoding
// whole). Nothing is decoded at load: a screen starts without waiting for sounds it may never
// play, and music is never decoded whole.
struct SdlClipData {
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  bool triedChunk = false;
  ~SdlClipData() {
    if (music) Mix_FreeMusic(music);
    if (chunk) Mix_FreeChunk(chunk);
  }
};

int MixVolume(float volume) {
  // Adding a half before the cut rounds to nearest: 0.7 of 128 is 89.6 and becomes 90.
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// The low bits of a voice id hold the channel, so kChannels must not exceed 256.
constexpr int kChannelBits = 8;

}  // namespace

// 0 marks a channel without a voice; real ids start above it because _nextVoice starts at 1.
SdlAudioDevice::SdlAudioDevice() : _channelVoice(kChannels, 0) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Error(std::string("Sound is off: cannot start SDL audio: ") + SDL_GetError());
    return;
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    Log::Warning(std::string("OGG sounds will not load: ") + Mix_GetError());
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Error(std::string("Sound is off: cannot open the audio output: ") + Mix_GetError());
    // Undone here because the destructor skips its cleanup while _open is false.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  _open = true;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (!_open) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const AudioClip> SdlAudioDevice::LoadClip(const std::string& resourcePath,
                                                          const std::filesystem::path& file) {
  // With no output the file is not even looked at, so the caller still gets a clip, of length
  // zero.
  if (!_open) return std::make_shared<AudioClip>(resourcePath, file, 0.0f);
  std::string error;
  std::optional<SoundHeader> header = ReadSoundHeader(file, &error);
  if (!header) {
    Log::Error("cannot load sound: " + error);
    return nullptr;
  }
  // The shared pointer remembers how to delete an SdlClipData even as a pointer to void, so the
  // samples are freed with its last owner.
  return std::make_shared<AudioClip>(resourcePath, file, header->lengthSeconds,
                                     std::static_pointer_cast<void>(std::make_shared<SdlClipData>()));
}

int SdlAudioDevice::ChannelOf(AudioVoice voice) const {
  if (!voice) return -1;
  // Voice 773 is 3 * 256 + 5: the third one started, on channel 5.
  const int channel = static_cast<int>(voice.id & ((1u << kChannelBits) - 1));
  if (channel >= static_cast<int>(_channelVoice.size()) || _channelVoice[channel] != voice.id) return -1;
  return channel;
}

AudioVoice SdlAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  auto* data = static_cast<SdlClipData*>(clip.DeviceData());
  if (!_open || !data) return {};
  if (!data->chunk && !data->triedChunk) {
    // Set before loading, so a broken file is tried and logged once, not at every play.
    data->triedChunk = true;
    data->chunk = Mix_LoadWAV(clip.File().string().c_str());
    if (!data->chunk) Log::Error(clip.File().string() + ": cannot load sound: " + Mix_GetError());
  }
  if (!data->chunk) return {};
  // Channel -1 asks for any free one; when all are busy the call fails and the effect is dropped
  // with an empty voice.
  const int channel = Mix_PlayChannel(-1, data->chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(_channelVoice.size())) return {};
  Mix_Volume(channel, MixVolume(volume));
  const AudioVoice voice{(_nextVoice++ << kChannelBits) | static_cast<std::uint64_t>(channel)};
  _channelVoice[channel] = voice.id;
  return voice;
}

void SdlAudioDevice::Stop(AudioVoice voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  // Forgetting the voice makes its handle stale at once, before the channel is reused.
  _channelVoice[channel] = 0;
}

void SdlAudioDevice::SetVolume(AudioVoice voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudioDevice::IsPlaying(AudioVoice voice) const {
  const int channel = ChannelOf(voice);
  // A sound that ended by itself leaves its id in place, so the mixer must be asked too.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::PlayMusic(const AudioClip& clip, float volume, bool loop) {
  auto* data = static_cast<SdlClipData*>(clip.DeviceData());
  if (!_open || !data) return;
  if (!data->music) {
    data->music = Mix_LoadMUS(clip.File().string().c_str());
    if (!data->music) {
      Log::Error(clip.File().string() + ": cannot play as music: " + Mix_GetError());
      return;
    }
  }
  Mix_VolumeMusic(MixVolume(volume));
  // Music counts plays, where a channel counts repeats: once is 1 here but 0 in Play.
  if (Mix_PlayMusic(data->music, loop ? -1 : 1) != 0) {
    Log::Error(clip.File().string() + ": cannot play as music: " + Mix_GetError());
  }
}

void SdlAudioDevice::StopMusic() {
  if (_open) Mix_HaltMusic();
}

void SdlAudioDevice::SetMusicVolume(float volume) {
  if (_open) Mix_VolumeMusic(MixVolume(volume));
}

bool SdlAudioDevice::IsMusicPlaying() const { return _open && Mix_PlayingMusic() != 0; }

}  // namespace bw
