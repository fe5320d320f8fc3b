#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class RectTransform;

/// Mirrors a level's controls for the left thumb when the player asks for a left-handed
/// layout: each of `rects`, and each child of every `childrenOf` (the tray's entries), is
/// reflected about the upright middle of its parent — anchors, pivot and anchored x — so the
/// pause and hint column and the shop and skip column change sides and the tray's entries
/// change order. Applied when it starts and whenever the setting changes after; with the
/// setting off it touches nothing.
///
/// Reflecting twice puts a rect back, so nothing else may mirror these rects, and a child added
/// under `childrenOf` after the start stays as placed until the setting changes.
class HandednessLayout : public Component {
 public:
  std::vector<RectTransform*> rects;
  std::vector<RectTransform*> childrenOf;

  bool Mirrored() const { return _mirrored; }
  /// Reflects one rect inside its parent.
  static void Mirror(RectTransform& rect);

  static void Describe(ComponentType<HandednessLayout>& type);

 protected:
  void Start() override;
  void Update() override;

 private:
  void MirrorAll();

  bool _mirrored = false;
};

}  // namespace bw
