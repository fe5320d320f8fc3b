/*
 * Fades a hint's sprites in by tweening their alpha, and records trigger contact in a flag.
 */
#include "hints/HintItem.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/Tweens.h"

namespace bw {

void HintItem::Describe(ComponentType<HintItem>& type) {
  type.Field("spriteRenderers", &HintItem::spriteRenderers).Field("draggableType", &HintItem::draggableType);
}

void HintItem::Show() {
  // One watch on this item serves as the target of every sprite's tween, though the lambdas
  // capture only the sprite.
  LifeWatch alive = Watch();
  for (SpriteRenderer* sprite : spriteRenderers) {
    if (!sprite) continue;
    Tweens::To<float>(
        TweensOf(*this), [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; },
        kShownAlpha, kFadeSeconds)
        .SetTarget(alive);
  }
}

void HintItem::OnTriggerEnter2D(Collider2D&) { IsColliding = true; }

void HintItem::OnTriggerExit2D(Collider2D&) { IsColliding = false; }

}  // namespace bw
