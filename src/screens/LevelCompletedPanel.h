#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level-play/LevelResultPanel.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class AudioClip;
class AudioSource;
class Data;
class Text;
class UiImage;

/// The result screen of a level: it shows the level's limits from the start, and once shown
/// counts the tries and the time up to the achieved values while the star fills to 0.2, 0.6 or
/// 1.0; a full star bursts with a reward sound (the sound alone with reduced motion). The plain
/// congratulation variant does nothing.
class LevelCompletedPanel : public LevelResultPanel {
 public:
  static constexpr float kAnimationSeconds = 1.0f;

  bool isCongratulationPanel = false;
  Text* text = nullptr;
  UiImage* starFill = nullptr;
  Text* triesText = nullptr;
  Text* timeText = nullptr;
  GameObject* starParticles = nullptr;
  AudioSource* audioSource = nullptr;
  std::shared_ptr<const AudioClip> countSound;
  std::shared_ptr<const AudioClip> rewardSound;
  /// The way on to the next level; hidden after the last level of the build order, where
  /// `finale` shows instead: the words that the player has finished the game, `finaleStarsText`
  /// with the stars earned of all the levels there are ("37 / 100"), and the finale's own way on.
  /// The card (`finale`'s parent) grows by `finale`'s height to make room for it. Any of them
  /// may be left out.
  GameObject* nextButton = nullptr;
  GameObject* finale = nullptr;
  Text* finaleStarsText = nullptr;

  void SetLevelSettings(int neededTries, float neededTime) override;
  void SetScore(int tries, float time) override;
  void SetTitle();
  /// "mm:ss", minutes with at least two digits.
  static std::string FormatTime(float time);
  /// Runs the score animation; bound to the panel's appearance in the scene.
  void AnimateScore();

  int Tries() const { return _tries; }
  /// True when the panel ends the last level of the build order.
  bool ShowsFinale() const { return _finale; }
  /// The stars earned in the levels of `sceneNames` (other names in the save do not count).
  static int StarsOf(const Data& data, const std::vector<std::string>& sceneNames);

  static void Describe(ComponentType<LevelCompletedPanel>& type);

 protected:
  void Start() override;

 private:
  int _tries = 0;
  int _neededTries = 0;
  float _time = 0.0f;
  float _neededTime = 0.0f;
  bool _finale = false;

  void ShowFinaleAfterTheLastLevel();
};

}  // namespace bw
