/*
 * Keeps one current ball in play and dressed in the saved skin. SpawnBall takes a ball from the
 * factory, places it, dresses it and only then shows it to the listener; DestroyBall bursts it,
 * returns it and calls SpawnBall again. SetBallSkin serves both the spawn and the skin choice, and
 * hands the same sprite to the particle manager so that the burst matches the ball.
 */
#include "ball/BallSystemManager.h"

#include "ball/ParticleSystemManager.h"
#include "persistence/DataCtrl.h"
#include "platform/render/SpriteCache.h"
#include "platform/services/PlatformServices.h"

namespace bw {

void BallSystemManager::Describe(ComponentType<BallSystemManager>& type) {
  type.Field("_ballSpawnPoint", &BallSystemManager::_ballSpawnPoint)
      .Field("_ballSpawnPlatformAnimator", &BallSystemManager::_ballSpawnPlatformAnimator)
      .Field("numberOfBalls", &BallSystemManager::numberOfBalls);
}

void BallSystemManager::Inject(Ball::Factory& ballFactory, ParticleSystemManager& particleSystemManager,
                               di::Optional<IBallSpawnListener> spawnListener, IBallSkinChoice& skinChoice) {
  _spawnListener = spawnListener;
  _ballFactory = &ballFactory;
  _particleSystemManager = &particleSystemManager;
  _skinChoice = &skinChoice;
}

void BallSystemManager::OnEnable() {
  // The shop stores and saves the choice before it publishes it: the record is the truth.
  _ballSelectionDisp = _skinChoice->OnItemSelected().Subscribe([this] { SetBallSkin(); });
}

void BallSystemManager::OnDisable() { _ballSelectionDisp.Dispose(); }

void BallSystemManager::SpawnBall() {
  for (int i = 0; i < numberOfBalls; ++i) {
    _ball = &_ballFactory->Create();
    if (_ballSpawnPoint) _ball->GetTransform().SetPosition(_ballSpawnPoint->Position());
    SetBallSkin();
    if (_spawnListener) _spawnListener->SetBall(_ball->GetGameObject());
  }
}

void BallSystemManager::SetBallSkin() {
  // A choice can arrive before the first spawn; it is skipped here, and SpawnBall reads the saved
  // skin itself.
  if (!DataCtrl::instance || !_ball) return;
  PlatformServices* services = ServicesOf(*this);
  if (!services || !services->Sprites) return;
  const std::string& skin = DataCtrl::instance->data.SelectedBall;
  std::shared_ptr<const Sprite> sprite = _skinSprite;
  if (!sprite || skin != _skinId) {
    std::string error;
    // A skin without a picture keeps whatever the ball wore before.
    sprite = services->Sprites->Load("Sprites/Balls/" + skin, &error);
    if (!sprite) return;
    // Both are set only after a successful load, so _skinId names the skin of _skinSprite. A
    // failed load leaves them alone and is tried again at the next call.
    _skinId = skin;
    _skinSprite = sprite;
  }
  _ball->SetBallSkin(sprite);
  _particleSystemManager->SetBallSprite(sprite);
}

void BallSystemManager::OpenPlatform() {
  if (_ballSpawnPlatformAnimator) _ballSpawnPlatformAnimator->SetTrigger(Open);
}

void BallSystemManager::DestroyBall() {
  if (!_ball) return;
  // The position must be read before SpawnBall, which may get the same ball back from the pool and
  // move it to the spawn point.
  _particleSystemManager->BallExplosion(_ball->GetTransform().Position());
  _ball->Dispose();
  SpawnBall();
}

}  // namespace bw
