/*
 * Counts the colliders in a piece's overlap area and colours its renderers to match: red on entry,
 * back to the tint when the count returns to zero. `_defaults` holds the look from before the
 * tint, for `End`; `_tints` holds the look after it, for the way back from red. `Enter` and `Exit`
 * apply the same `Ignored` test, which keeps the count balanced.
 */
#include "pieces/PieceOverlap.h"

#include "persistence/GamePrefs.h"
#include "platform/physics/Collider2D.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/RectTransform.h"

namespace bw {

bool PieceOverlap::Ignored(const Collider2D* other, const Transform& piece) {
  if (!other) return true;
  const GameObject& object = other->GetGameObject();
  // Flying arrows pass in a moment and a plank put in their way is the point of a shield:
  // they never make a piece red nor refuse its drop.
  if (object.CompareTag("Touchable") || object.CompareTag("Hint") ||
      object.CompareTag("IgnoreCollisionDetection") || object.CompareTag("Arrow"))
    return true;
  // Climbs from the collider's object to the root; meeting the piece on the way means the collider
  // is one of its own parts.
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (t == &piece) return true;
  return false;
}

void PieceOverlap::ShowNoticeOnce(const Component& from, RectTransform* panel) {
  PlatformServices* services = ServicesOf(from);
  // Leaves before the preference is written, so a refusal without a panel does not use up the
  // single showing.
  if (!services || !services->Prefs || !panel) return;
  if (services->Prefs->GetInt(GamePrefs::OverlapPanelShown, 0) != 0) return;
  panel->GetGameObject().SetActive(true);
  services->Prefs->SetInt(GamePrefs::OverlapPanelShown, 1);
}

void PieceOverlap::RememberColors() {
  // The tray may tint the piece before this; the look to go back to is the template's.
  for (SpriteRenderer* renderer : _renderers)
    if (renderer && !_defaults.contains(renderer)) _defaults[renderer] = renderer->color;
}

void PieceOverlap::Tint(Color color) {
  for (SpriteRenderer* renderer : _renderers) {
    if (!renderer) continue;
    if (!_defaults.contains(renderer)) _defaults[renderer] = renderer->color;
    // The default is saved just above, before this changes the colour. A channel of 0.8 tinted by
    // 0.5 becomes 0.4, and 0.2 if tinted again, while the default stays 0.8.
    renderer->color = color * renderer->color;
    _tints[renderer] = renderer->color;
  }
}

void PieceOverlap::Enter(const Collider2D* other, const Transform& piece) {
  if (Ignored(other, piece)) return;
  ++_count;
  for (SpriteRenderer* renderer : _renderers)
    if (renderer) renderer->color = Color::Red();
}

void PieceOverlap::Exit(const Collider2D* other, const Transform& piece) {
  // An exit that arrives after `Clear` has zeroed the count must not push it below zero.
  if (Ignored(other, piece) || _count == 0) return;
  // With two colliders inside, the first to leave takes the count from 2 to 1 and the piece stays
  // red.
  if (--_count == 0) RestoreTint();
}

void PieceOverlap::Clear() {
  if (_count == 0) return;
  _count = 0;
  RestoreTint();
}

void PieceOverlap::End() {
  _count = 0;
  for (SpriteRenderer* renderer : _renderers) {
    auto it = _defaults.find(renderer);
    if (renderer && it != _defaults.end()) renderer->color = it->second;
  }
  _tints.clear();
  _defaults.clear();
}

// Only renderers that `Tint` has handled have an entry here and the others keep their present
// colour, so the tint must come before the first overlap.
void PieceOverlap::RestoreTint() {
  for (SpriteRenderer* renderer : _renderers) {
    auto it = _tints.find(renderer);
    if (renderer && it != _tints.end()) renderer->color = it->second;
  }
}

}  // namespace bw
