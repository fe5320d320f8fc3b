/*
 * Compares the left-handed setting with the state applied and reflects all the listed rects when
 * the two differ. The same reflection serves both ways.
 */
#include "screens/HandednessLayout.h"

#include "persistence/GamePrefs.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace bw {

void HandednessLayout::Describe(ComponentType<HandednessLayout>& type) {
  type.Field("rects", &HandednessLayout::rects).Field("childrenOf", &HandednessLayout::childrenOf);
}

void HandednessLayout::Mirror(RectTransform& rect) {
  // Saved because the next line overwrites it. Anchors 0 to 0.25 become 0.75 to 1, a pivot of 0
  // becomes 1 and an x of 20 becomes -20.
  const float anchorMinX = rect.anchorMin.x;
  rect.anchorMin.x = 1.0f - rect.anchorMax.x;
  rect.anchorMax.x = 1.0f - anchorMinX;
  rect.pivot.x = 1.0f - rect.pivot.x;
  rect.anchoredPosition.x = -rect.anchoredPosition.x;
}

void HandednessLayout::Start() {
  if (GamePrefs::IsOn(*this, GamePrefs::LeftHandedEnabled)) MirrorAll();
}

// The settings are one lookup away, so following a change needs no channel of its own.
void HandednessLayout::Update() {
  if (GamePrefs::IsOn(*this, GamePrefs::LeftHandedEnabled) != _mirrored) MirrorAll();
}

void HandednessLayout::MirrorAll() {
  for (RectTransform* rect : rects) {
    if (rect) Mirror(*rect);
  }
  // A rect listed above must not also be a child here: reflected twice, it would end where it
  // began.
  for (RectTransform* row : childrenOf) {
    if (!row) continue;
    GameObject& parent = row->GetGameObject();
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
      if (auto* child = parent.Child(i)->GetComponent<RectTransform>()) Mirror(*child);
    }
  }
  _mirrored = !_mirrored;
}

}  // namespace bw
