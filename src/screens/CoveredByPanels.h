#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class Renderer;

/// For a board picture drawn over the screen's buttons (the lesson's pointing hand): hides its
/// renderers while any of `panels` is open, so a panel opened over the level covers everything
/// of the level below it, and shows them again when the panels close.
class CoveredByPanels : public Component {
 public:
  std::vector<GameObject*> panels;

  static void Describe(ComponentType<CoveredByPanels>& type) {
    type.Field("panels", &CoveredByPanels::panels);
  }

  bool Covered() const { return _covered; }

 protected:
  void LateUpdate() override;

 private:
  bool _covered = false;
};

}  // namespace bw
