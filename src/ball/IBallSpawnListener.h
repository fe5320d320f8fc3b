#pragma once

namespace bw {

class GameObject;

/// Told of every ball the ball system spawns, right after it stands on its platform in its
/// skin (the guided first level points at it).
class IBallSpawnListener {
 public:
  virtual ~IBallSpawnListener() = default;
  virtual void SetBall(GameObject& ball) = 0;
};

}  // namespace bw
