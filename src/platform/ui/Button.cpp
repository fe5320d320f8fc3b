#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"

namespace bw {

Button::Button() {
  // The event belongs to this object, so the handler cannot outlive it.
  Tapped.Subscribe([this](const TapEvent&) { Press(); });
}

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(GetGameObject());
}

Color Button::CurrentTint() const {
  if (!IsInteractable()) return disabledColor;
  return HasTouch() ? pressedColor : normalColor;
}

void Button::Press() {
  if (!IsInteractable()) return;
  // A listener may remove listeners; it works on a copy so the loop stays valid.
  auto listeners = _listeners;
  for (auto& listener : listeners) listener();
  _clicked.OnNext();
}

}  // namespace bw
