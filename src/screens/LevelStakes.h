#pragma once

#include "platform/core/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class GameManager;
class Text;

/// What the star is at stake against, kept in sight during a level: the try of the run against
/// the level's try limit ("2 / 3") and the level time against its limit ("00:41 / 01:30"). Each
/// turns `warningColor` when the star hangs on it: in the last try (and after), and in the last
/// `kWarningSeconds` of the time (and after). It only shows; the rules of tries and time stay
/// with the level controller.
class LevelStakes : public Component {
 public:
  static constexpr float kWarningSeconds = 15.0f;

  Text* triesText = nullptr;
  Text* timeText = nullptr;
  Color normalColor{0.227f, 0.247f, 0.294f, 1.0f};
  Color warningColor{0.85f, 0.51f, 0.0f, 1.0f};

  void Inject(GameManager& gameManager) { _gameManager = &gameManager; }

  static void Describe(ComponentType<LevelStakes>& type);

 protected:
  void OnEnable() override {
    _shownTries = -1;
    _shownSeconds = -1.0f;
    _shownFinish = false;
  }
  void LateUpdate() override;

 private:
  GameManager* _gameManager = nullptr;
  // What is shown, so the texts are only rebuilt when a number changes.
  int _shownTries = -1;
  float _shownSeconds = -1.0f;
  bool _shownFinish = false;
};

}  // namespace bw
