#pragma once

#include "platform/scene/Component.h"

namespace bw {

class AudioSource;

/// The music player: one for as long as the game runs. The first one created keeps its object
/// across scene loads and keeps playing; every later one (each screen carries one so the game
/// can start from any of them) destroys its own object at creation.
///
/// It keeps its own on/off state and does not read the preference after start: the settings
/// screen must call `ToggleMusic` exactly when it flips `MusicEnabled`.
class AudioManager : public Component {
 public:
  /// The live music player, or none.
  static AudioManager* instance;

  /// The source that plays the music (set in the scene).
  AudioSource* audioSource = nullptr;

  /// Starts the music when it was off, stops it when it was on.
  void ToggleMusic();
  bool MusicEnabled() const { return _musicEnabled; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool _musicEnabled = false;
  bool _duplicate = false;
};

}  // namespace bw
