#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/IAudioDevice.h"
#include "platform/scene/Component.h"

namespace bw {

/// A sound player on an object. It reaches the sound device through the engine's platform
/// services; with none it plays nothing and says so once in the log. A `music` source plays on
/// the device's single music stream instead of a mixed voice. Disabling or destroying the
/// component stops what it plays. It does not read the game's sound preference: callers do.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  /// 0 to 1; changing the field affects the next play, `SetVolume` also the sound playing.
  float volume = 1.0f;
  /// Plays `clip` every time the component is enabled.
  bool playOnAwake = false;
  bool music = false;

  /// Starts `clip` from the beginning, cutting off the previous play of this source (but not
  /// its one-shots).
  void Play();
  /// Stops the clip and every one-shot of this source. A music source that played stops the
  /// music stream, even if another music source has started it since: keep one music player.
  void Stop();
  /// Plays another clip once over whatever plays, at `volume` × `volumeScale`; `Stop` ends it,
  /// `Play` does not, and `IsPlaying` does not count it.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
  /// True while the clip started by `Play` sounds.
  bool IsPlaying() const;
  void SetVolume(float value);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  IAudioDevice* Device();

  AudioVoice _voice;
  bool _playingMusic = false;
  bool _warnedNoDevice = false;
  std::vector<AudioVoice> _oneShots;
};

}  // namespace bw
