#pragma once

#include <vector>

#include "level-play/EDraggableType.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class SpriteRenderer;

/// One ghost of a piece in its solved place. The ghost's own transform is the solved position and
/// rotation of the tray entry `draggableType`; its trigger tells whether that place is covered.
/// Its object carries the tag "Hint". Do not move a ghost at run time: the level check reads it.
class HintItem : public Component {
 public:
  static constexpr float kShownAlpha = 0.4f;
  static constexpr float kFadeSeconds = 1.0f;

  std::vector<SpriteRenderer*> spriteRenderers;
  /// The tray entry this ghost shows the place of.
  EDraggableType draggableType = EDraggableType::Rect;

  /// A flag, not a count: any collider entering sets it, any collider leaving clears it.
  bool IsColliding = false;

  /// Fades the ghost in; the caller makes the object active first.
  void Show();

  static void Describe(ComponentType<HintItem>& type);

 protected:
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
};

}  // namespace bw
