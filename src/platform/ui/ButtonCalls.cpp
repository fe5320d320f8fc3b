/*
 * Connects the bound calls to the button when the component awakes.
 */
#include "platform/ui/ButtonCalls.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace bw {

void ButtonCalls::Awake() {
  auto* button = GetComponent<Button>();
  if (!button) {
    Log::Error(GetGameObject().Path() + ": ButtonCalls needs a Button on the same object");
    return;
  }
  // The button may keep this listener after the component is gone, so the watch is checked before
  // `this` is touched.
  LifeWatch alive = Watch();
  button->AddListener([this, alive] {
    if (!alive.Alive()) return;
    for (const SceneCall& call : calls) call.Invoke();
  });
}

}  // namespace bw
