#include "screens/LinkOpener.h"

#include "platform/core/Log.h"
#include "platform/services/IUrlOpener.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"

namespace bw {

void LinkOpener::Start() {
  Button* button = GetComponent<Button>();
  if (!button) {
    Log::Error("LinkOpener on " + GetGameObject().Path() + " needs a Button on its object");
    return;
  }
  // The button is on this object, so it never outlives what the listener captures.
  button->AddListener([this] { OpenLink(); });
}

void LinkOpener::OpenLink() {
  PlatformServices* services = ServicesOf(*this);
  if (!services || !services->Urls) {
    Log::Error("LinkOpener on " + GetGameObject().Path() + ": no way to open " + link);
    return;
  }
  services->Urls->Open(link);
}

}  // namespace bw
