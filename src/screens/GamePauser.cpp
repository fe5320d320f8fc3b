/*
 * Turns each tap on the object into a PauseGame signal.
 */
#include "screens/GamePauser.h"

#include "level-play/Signals.h"
#include "platform/di/SignalBus.h"
#include "platform/input/TapGesture.h"

namespace bw {

void GamePauser::Start() {
  _tapGesture = GetComponent<TapGesture>();
  if (_tapGesture)
    _tapped = _tapGesture->Tapped.Subscribe([this](const TapEvent&) { _signalBus->Fire(PauseGame{}); });
}

void GamePauser::OnDestroy() {
  // The gesture may be destroyed first, so its life is checked before it is used.
  if (_tapGesture && _tapGesture->Watch().Alive()) _tapGesture->Tapped.Unsubscribe(_tapped);
}

}  // namespace bw
