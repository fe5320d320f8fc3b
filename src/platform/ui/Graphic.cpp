/*
 * Derives a graphic's drawn colour and its answers to touches from its surroundings: the canvas
 * groups and buttons above it and its own rect transform, looked up afresh on each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/runtime/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace bw {

// Subclasses cannot override this, so images and texts share the one `Graphic` roster.
ComponentRoster* Graphic::RosterOf(Engine& engine) { return &engine.Roster<Graphic>(); }

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::EffectiveColor() const {
  Color c = color;
  c.a *= CanvasGroup::AlphaOf(GetGameObject());
  // The button on this object tints it unless it names another graphic; a button above tints
  // it only when it names it.
  for (const GameObject* o = &GetGameObject(); o; o = o->Parent()) {
    const Button* button = o->GetComponent<Button>();
    // A disabled button is passed over and the climb goes on; the first enabled button that
    // matches decides alone, so tints from two buttons never stack.
    if (!button || !button->IsActiveAndEnabled()) continue;
    const bool own = o == &GetGameObject() && !button->targetGraphic;
    if (own || button->targetGraphic == this) return c * button->CurrentTint();
  }
  return c;
}

bool Graphic::HitTest(Vec2 screen) const {
  if (!raycastTarget || !CanvasGroup::BlocksRaycastsAt(GetGameObject())) return false;
  const RectTransform* rect = GetRectTransform();
  return rect && rect->GetCanvas() && rect->ContainsScreenPoint(screen);
}

Vec2 Graphic::HitPivot() const {
  const RectTransform* rect = GetRectTransform();
  return rect ? rect->ScreenPivot() : Vec2{};
}

int Graphic::HitOrder() const {
  const RectTransform* rect = GetRectTransform();
  const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
  return canvas ? canvas->sortingOrder : 0;
}

}  // namespace bw
