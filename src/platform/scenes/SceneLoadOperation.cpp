/*
 * Turns a load's state into coarse progress steps and, when activation is allowed late, asks the
 * manager for another end-of-frame pass.
 */
#include "platform/scenes/SceneLoadOperation.h"

#include "platform/scenes/SceneManager.h"

namespace bw {

SceneLoadOperation::~SceneLoadOperation() = default;

float SceneLoadOperation::Progress() const {
  switch (_state) {
    case State::Loading:
      return 0.0f;
    case State::Held:
      return 0.9f;
    default:
      return 1.0f;
  }
}

void SceneLoadOperation::SetAllowSceneActivation(bool allow) {
  _allowActivation = allow;
  // A load still in Loading needs no wake-up, because its request already scheduled a pass that
  // reads the flag.
  if (allow && _state == State::Held && _manager) _manager->ScheduleProcessing();
}

}  // namespace bw
