/*
 * Chooses the manager behind the shortcuts: the given one, else the current one, else null with an
 * error logged.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"

namespace bw {

TweenManager* Tweens::Manager(TweenManager* given) {
  TweenManager* manager = given != nullptr ? given : TweenManager::Current();
  if (manager == nullptr) Log::Error("No tween manager is installed; the tween does not run");
  return manager;
}

// An object without a scene, or a scene without an engine, gives null, which Manager replaces with
// the current manager.
TweenManager* Tweens::ManagerOf(const GameObject& object) {
  Scene* scene = object.GetScene();
  Engine* engine = scene ? scene->GetEngine() : nullptr;
  return engine ? &engine->Tweens() : nullptr;
}

Sequence Tweens::NewSequence(TweenManager* given) {
  TweenManager* manager = Manager(given);
  return manager != nullptr ? manager->NewSequence() : Sequence{};
}

}  // namespace bw
