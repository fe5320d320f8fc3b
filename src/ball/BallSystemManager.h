#pragma once

#include <memory>
#include <string>

#include "ball/Ball.h"
#include "ball/IBallSkinChoice.h"
#include "ball/IBallSpawnListener.h"
#include "level-play/IBallSystem.h"
#include "platform/animation/Animator.h"
#include "platform/di/Optional.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class Animator;
class ParticleSystemManager;

/// Places the ball on the launch platform in the selected skin, opens the platform when a run
/// starts, and on a lost run bursts the ball, returns it and spawns the next one at once.
class BallSystemManager : public Component, public IBallSystem {
 public:
  /// The trigger of the platform's animator that lets it open (and close again by itself).
  static constexpr int Open = Animator::StringToHash("Open");

  Transform* _ballSpawnPoint = nullptr;
  Animator* _ballSpawnPlatformAnimator = nullptr;
  /// Balls spawned per request; only the last stays the current ball.
  int numberOfBalls = 1;

  /// `spawnListener` exists in the guided first level only; it gets every spawned ball.
  void Inject(Ball::Factory& ballFactory, ParticleSystemManager& particleSystemManager,
              di::Optional<IBallSpawnListener> spawnListener, IBallSkinChoice& skinChoice);

  void SpawnBall() override;
  void OpenPlatform() override;
  void DestroyBall() override;
  Ball* CurrentBall() const { return _ball; }

  static void Describe(ComponentType<BallSystemManager>& type);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetBallSkin();

  Ball* _ball = nullptr;
  Ball::Factory* _ballFactory = nullptr;
  ParticleSystemManager* _particleSystemManager = nullptr;
  IBallSkinChoice* _skinChoice = nullptr;
  IBallSpawnListener* _spawnListener = nullptr;
  rx::Disposable _ballSelectionDisp;
  // The picture of the skin last worn, so that a ball respawned in play looks nothing up.
  std::string _skinId;
  std::shared_ptr<const Sprite> _skinSprite;
};

}  // namespace bw
