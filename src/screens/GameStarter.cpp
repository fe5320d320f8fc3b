/*
 * Starts the game on a tap and listens from enable to disable. The tap goes off with the start and
 * comes back with an obstacle hit.
 */
#include "screens/GameStarter.h"

#include "level-play/GameManager.h"
#include "platform/input/TapGesture.h"

namespace bw {

void GameStarter::OnEnable() {
  _tapGesture = GetComponent<TapGesture>();
  if (!_tapGesture) return;
  _tapped = _tapGesture->Tapped.Subscribe([this](const TapEvent&) { HandleTapGesture(); });
  _obstacleHit = _gameManager->OnObstacleHit().Subscribe([this] { _tapGesture->SetEnabled(true); });
}

void GameStarter::OnDisable() {
  if (_tapGesture) _tapGesture->Tapped.Unsubscribe(_tapped);
  _tapped = 0;
  _obstacleHit.Dispose();
}

void GameStarter::HandleTapGesture() {
  // Switched off before the start, so a hit raised during StartGame would still switch it on
  // again.
  _tapGesture->SetEnabled(false);
  _gameManager->StartGame();
}

void GameStarter::Enable(bool enable) {
  if (_tapGesture) _tapGesture->SetEnabled(enable);
}

}  // namespace bw
