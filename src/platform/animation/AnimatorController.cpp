/*
 * Linear searches that turn a state's name or a parameter's identifier into its index in the
 * controller, giving -1 when nothing matches.
 */
#include "platform/animation/AnimatorController.h"

namespace bw {

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(int id) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace bw
