#pragma once

#include <memory>
#include <string>

#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"

namespace bw {

class Button;
class Sprite;
class Text;
class UiImage;

/// A level's button in a range grid: shows "7.", a lock while the level is not in the save's
/// unlocked levels (and then cannot be pressed, star or not), the completed look once the level
/// is in the save's completed levels, and the star once earned; a
/// press opens the level's scene. It reads the save when its grid is first shown, so the save
/// must be loaded by then.
class LevelSelectionButton : public Component {
 public:
  /// The level's scene name, its number ("61").
  std::string targetLevel;
  Text* levelText = nullptr;
  GameObject* lockImage = nullptr;
  Button* button = nullptr;
  /// Shown when the star is earned; never hidden here.
  UiImage* star = nullptr;
  /// The button's picture, and the sprite it takes once the level is completed; either may be
  /// left out, and the button then keeps the look the scene gave it.
  UiImage* image = nullptr;
  std::shared_ptr<const Sprite> completedSprite;

  /// Level 61 came after the earlier levels were released: a player who has unlocked level 60
  /// gets it, and its range, unlocked (once; the save is written).
  void CheckIfNewlyAddedLevel();

 protected:
  void Start() override;
  void OnDestroy() override { _clicks.Dispose(); }

 private:
  rx::Disposable _clicks;
};

}  // namespace bw
