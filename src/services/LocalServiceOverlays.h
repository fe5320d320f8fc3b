#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class Text;

/// The screens of the desktop stand-ins for the outside services, over everything else: the
/// house video with its countdown (closing it early skips the reward), the one-time "rate this
/// game" dialog, and the achievements screen: every achievement by its name in the player's
/// language, with its progress and a mark once unlocked. It follows the services each frame, in real time, so
/// it works while the game is paused. Where the real services run, they draw their own.
class LocalServiceOverlays : public Component {
 public:
  GameObject* houseAd = nullptr;
  Text* houseAdCountdown = nullptr;
  GameObject* reviewDialog = nullptr;
  GameObject* achievementsScreen = nullptr;
  /// One row per achievement, in the order of `Achievements::kAll`.
  std::vector<Text*> achievementNames;
  std::vector<Text*> achievementProgress;
  std::vector<GameObject*> achievementMarks;

  /// Bound to the house video's close button: the video ends as skipped.
  void CloseAd();
  void CloseReview();
  void CloseAchievements();

  static void Describe(ComponentType<LocalServiceOverlays>& type);

 protected:
  void Update() override;

 private:
  int _reviewPromptsSeen = 0;
  void ShowAchievementRows();

  int _achievementScreensSeen = 0;
  int _languageShown = -1;
};

}  // namespace bw
