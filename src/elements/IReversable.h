#pragma once

namespace bw {

/// An element that can be mirrored: a tray entry marked as reversed hands out its piece so.
class IReversable {
 public:
  virtual ~IReversable() = default;
  virtual void Reverse() = 0;
};

}  // namespace bw
