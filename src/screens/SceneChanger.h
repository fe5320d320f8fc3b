#pragma once

#include <string>

#include "platform/di/Optional.h"
#include "platform/scene/Component.h"

namespace bw {

class GameManager;

/// The scene moves the screens' buttons call. Every load replaces the current scene; all but
/// `LoadLastLevel` resume normal time first, so leaving a paused level does not leave the next
/// scene paused.
class SceneChanger : public Component {
 public:
  void Inject(di::Optional<GameManager> gameManager) { _gameManager = gameManager; }

  void ReloadScene();
  void LoadScene(const std::string& sceneName);
  /// The next scene of the build order; after the last one, build index 1 (never the splash).
  void LoadNextScene();
  /// The last level the player has unlocked.
  void LoadLastLevel();
  void SkipLevel();

 private:
  GameManager* _gameManager = nullptr;
};

}  // namespace bw
