#pragma once

namespace bw {

/// What the level controller asks of the ball system: it puts the ball on its platform, opens
/// the platform when a run starts and replaces the ball when a run is lost.
class IBallSystem {
 public:
  virtual ~IBallSystem() = default;
  virtual void SpawnBall() = 0;
  virtual void OpenPlatform() = 0;
  /// Bursts and returns the current ball and spawns the next one at once.
  virtual void DestroyBall() = 0;
};

}  // namespace bw
