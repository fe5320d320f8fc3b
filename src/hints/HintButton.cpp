/*
 * Counts obstacle hits and, at three fixed counts, triggers the animator and notifies subscribers.
 */
#include "hints/HintButton.h"

#include "level-play/GameManager.h"
#include "persistence/GamePrefs.h"

namespace bw {

void HintButton::Inject(GameManager& gameManager) { _gameManager = &gameManager; }

void HintButton::Start() {
  _animator = GetGameObject().GetComponent<Animator>();
  if (_gameManager) _hits = _gameManager->OnObstacleHit().Subscribe([this] { OnAttempt(); });
}

void HintButton::OnDestroy() { _hits.Dispose(); }

void HintButton::OnAttempt() {
  int before = _attemptsMade++;
  // Tests the count from before this loss, so 5 stands for the sixth lost run.
  if (before != 5 && before != 11 && before != 19) return;
  if (_animator && !GamePrefs::ReducedMotion(*this)) _animator->SetTrigger(Highlight);
  _highlighted.OnNext();
}

}  // namespace bw
