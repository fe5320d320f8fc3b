#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bw {

class Scene;

/// The screen a level-check game runs on, in pixels; zero keeps the game's default.
struct ScreenShape {
  int width = 0;
  int height = 0;
};

/// How loading a scene went.
struct SceneLoad {
  bool loaded = false;
  /// No scene file of that name: the level does not exist.
  bool missing = false;
  /// The game's own words on why it did not load (file, object and field), else empty.
  std::string error;
};

/// One fresh headless game to play a level in: its own data folder, frames of exactly one
/// physics step. Made anew for every run so no run sees another's state.
class ILevelSession {
 public:
  virtual ~ILevelSession() = default;
  /// Replaces the active scene with `name`.
  virtual SceneLoad LoadScene(const std::string& name) = 0;
  virtual void StepFrame() = 0;
  virtual Scene* ActiveScene() = 0;
  /// The scene names of the game's build order.
  virtual std::vector<std::string> BuildOrder() = 0;
};

/// Makes one fresh game per run, on a screen of the given shape.
using SessionFactory = std::function<std::unique_ptr<ILevelSession>(const ScreenShape&)>;

}  // namespace bw
