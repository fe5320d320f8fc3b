#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentType.h"

namespace bw {

class DraggableUIItem;
class HintItem;

/// What a level means, for the level check: which turns of its solution are the idea, which
/// tray entries are decoys, and a second way through it that the level allows. The game itself
/// never reads it. Put it on the `Hints` object beside the hint system; every field may be left
/// out.
class LevelIntent : public Component {
 public:
  /// Ghosts whose exact angle is the idea of the level: the check does not turn these pieces a
  /// step either way, and still shifts them.
  std::vector<HintItem*> exactAngle;
  /// Tray entries that tempt but that the solution does not need.
  std::vector<DraggableUIItem*> decoys;
  /// The ghosts of a second intended solution, in the same form as the hint system's own (keep
  /// their objects inactive: the hint button never shows them). Random drops that solve the
  /// level near these places are not skips.
  std::vector<HintItem*> secondSolution;

  static void Describe(ComponentType<LevelIntent>& type);
};

}  // namespace bw
