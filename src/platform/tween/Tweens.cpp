#include "platform/tween/Tweens.h"

#include "platform/core/Log.h"

namespace bw {

TweenManager* Tweens::Manager() {
  TweenManager* manager = TweenManager::Current();
  if (manager == nullptr) Log::Error("No tween manager is installed; the tween does not run");
  return manager;
}

Sequence Tweens::NewSequence() {
  TweenManager* manager = Manager();
  return manager != nullptr ? manager->NewSequence() : Sequence{};
}

}  // namespace bw
