#pragma once

namespace bw {

/// An element's own motion or effect, switched off while the player lifts its piece.
class IBehavioural {
 public:
  virtual ~IBehavioural() = default;
  virtual void EnableItemBehaviour() = 0;
  virtual void DisableItemBehaviour() = 0;
};

}  // namespace bw
