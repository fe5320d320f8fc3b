/*
 * Connects the click of the button on its own object to the shop's Show.
 */
#include "skins/BallSelectionOpener.h"

#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "skins/BallSelectionManager.h"

namespace bw {

void BallSelectionOpener::Inject(BallSelectionManager& ballSelectionManager) {
  _ballSelectionManager = &ballSelectionManager;
}

void BallSelectionOpener::Start() {
  auto* button = GetGameObject().GetComponent<Button>();
  if (!button) {
    Log::Error(GetGameObject().Path() + ": a BallSelectionOpener needs a Button on its object");
    return;
  }
  // The injected shop is dereferenced at click time without a null check, so Inject must have run
  // by then.
  _click = button->OnClick().Subscribe([this] { _ballSelectionManager->Show(); });
}

// Ends the subscription because its callback captures this.
void BallSelectionOpener::OnDestroy() { _click.Dispose(); }

}  // namespace bw
