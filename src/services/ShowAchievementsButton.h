#pragma once

#include "platform/di/Optional.h"
#include "platform/scene/Component.h"

namespace bw {

class GameCenterManager;

/// Opens the platform's achievements screen, signed in or not.
class ShowAchievementsButton : public Component {
 public:
  void Inject(di::Optional<GameCenterManager> front);

  void ShowAchievements();
  /// What the button's click calls; the scene binds it until the UI button wires clicks itself.
  void OnClick() { ShowAchievements(); }

 private:
  GameCenterManager* _front = nullptr;
};

}  // namespace bw
