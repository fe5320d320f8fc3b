/*
 * Plays a clip as a mixed voice or as the music stream, with one-shots on top. Play and
 * PlayOneShot keep the handles they get, and Stop uses them to end the sounds later. The device is
 * looked up on every call, so a source also works where there is none. Disabling and destroying
 * both go through Stop, which may safely run twice.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/services/PlatformServices.h"

namespace bw {

// Used by the two play methods, which warn once per source; the others look the device up
// themselves and stay quiet without one.
IAudioDevice* AudioSource::Device() {
  PlatformServices* services = ServicesOf(*this);
  IAudioDevice* device = services ? services->Audio : nullptr;
  if (!device && !_warnedNoDevice) {
    _warnedNoDevice = true;
    Log::Warning("AudioSource on " + GetGameObject().Name() + ": no sound device, nothing plays");
  }
  return device;
}

void AudioSource::Play() {
  IAudioDevice* device = Device();
  if (!device) return;
  if (!clip) {
    Log::Warning("AudioSource on " + GetGameObject().Name() + ": Play without a clip");
    return;
  }
  if (music) {
    device->PlayMusic(*clip, volume, loop);
    _playingMusic = true;
    return;
  }
  // The old voice must end before its handle is overwritten, or a looping sound would have no
  // handle left to stop it.
  if (_voice) device->Stop(_voice);
  _voice = device->Play(*clip, volume, loop);
}

void AudioSource::Stop() {
  PlatformServices* services = ServicesOf(*this);
  IAudioDevice* device = services ? services->Audio : nullptr;
  if (device) {
    if (_voice) device->Stop(_voice);
    for (AudioVoice v : _oneShots) device->Stop(v);
    if (_playingMusic) device->StopMusic();
  }
  // Cleared even without a device, so a second Stop has nothing left to send.
  _voice = {};
  _oneShots.clear();
  _playingMusic = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
  IAudioDevice* device = Device();
  if (!device) return;
  if (!oneShot) {
    Log::Warning("AudioSource on " + GetGameObject().Name() + ": PlayOneShot without a clip");
    return;
  }
  // Finished one-shots are dropped here rather than every frame, so a source that never plays
  // costs nothing.
  std::erase_if(_oneShots, [device](AudioVoice v) { return !device->IsPlaying(v); });
  // An empty handle means nothing started and is not kept. The volume is fixed here, 0.5 × 0.5
  // giving 0.25, as SetVolume does not reach one-shots.
  if (AudioVoice v = device->Play(*oneShot, volume * volumeScale, false)) _oneShots.push_back(v);
}

bool AudioSource::IsPlaying() const {
  PlatformServices* services = ServicesOf(*this);
  IAudioDevice* device = services ? services->Audio : nullptr;
  if (!device) return false;
  if (_playingMusic) return device->IsMusicPlaying();
  return _voice && device->IsPlaying(_voice);
}

void AudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  PlatformServices* services = ServicesOf(*this);
  IAudioDevice* device = services ? services->Audio : nullptr;
  if (!device) return;
  if (_playingMusic) device->SetMusicVolume(volume);
  if (_voice) device->SetVolume(_voice, volume);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace bw
