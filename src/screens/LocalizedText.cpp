/*
 * Writes the key's text again only when the selection version differs from the one last written,
 * so the check in each update stays cheap.
 */
#include "screens/LocalizedText.h"

#include "platform/scene/GameObject.h"
#include "platform/services/Localization.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Text.h"

namespace bw {

void LocalizedText::OnEnable() {
  _text = GetComponent<Text>();
  // Forces a lookup on enabling, whatever version was shown before.
  _version = -1;
  Refresh();
}

void LocalizedText::Update() { Refresh(); }

void LocalizedText::Refresh() {
  PlatformServices* services = ServicesOf(*this);
  if (!_text || !services || !services->Locales || key.empty()) return;
  int version = services->Locales->SelectionVersion();
  if (version == _version) return;
  _version = version;
  _text->text = services->Locales->Get("Main", key);
}

}  // namespace bw
