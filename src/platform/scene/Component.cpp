/*
 * Links a component to its surroundings through its game object: scene and engine are looked up
 * afresh on each call, and routines go to the scene's scheduler with this component as owner.
 * Without an object or scene, those lookups give null and the stop calls do nothing.
 */
#include "platform/scene/Component.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRoster.h"
#include "platform/scene/Scene.h"

namespace bw {

Component::~Component() {
  if (_roster) _roster->Leave(*this);
}

Transform& Component::GetTransform() const { return _gameObject->GetTransform(); }

Scene* Component::GetScene() const { return _gameObject ? _gameObject->GetScene() : nullptr; }

Engine* Component::GetEngine() const {
  Scene* scene = GetScene();
  return scene ? scene->GetEngine() : nullptr;
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // On an object that is not live, only the flag changes; no enable or disable step runs.
  if (!_gameObject || !_gameObject->Live()) return;
  if (enabled) {
    _gameObject->EnableComponent(*this);
  } else {
    _gameObject->DisableComponent(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Scene* scene = GetScene();
  // A scene can only come from a game object, so once it is found the object needs no null check
  // here.
  if (!scene || !scene->Routines() || !_gameObject->Live()) {
    Log::Error("A routine cannot start on " + (_gameObject ? _gameObject->Path() : std::string("?")) +
               ": the object is not active in a running scene");
    return {};
  }
  return scene->Routines()->Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  Scene* scene = GetScene();
  if (scene && scene->Routines()) scene->Routines()->Stop(handle);
}

void Component::StopAllRoutines() {
  Scene* scene = GetScene();
  if (scene && scene->Routines()) scene->Routines()->StopAllOf(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
  Scene* scene = GetScene();
  return scene && scene->Routines() && scene->Routines()->IsRunning(handle);
}

}  // namespace bw
