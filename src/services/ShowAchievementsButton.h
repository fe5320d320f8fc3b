#pragma once

#include "platform/di/Optional.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"

namespace bw {

class GameCenterManager;

/// Opens the platform's achievements screen, signed in or not. With a `Button` on its object,
/// every click of that button opens it.
class ShowAchievementsButton : public Component {
 public:
  void Inject(di::Optional<GameCenterManager> front);

  void ShowAchievements();
  /// What a click does; for callers without a button.
  void OnClick() { ShowAchievements(); }

 protected:
  void OnEnable() override;
  void OnDisable() override { _clicks.Dispose(); }

 private:
  GameCenterManager* _front = nullptr;
  rx::Disposable _clicks;
};

}  // namespace bw
