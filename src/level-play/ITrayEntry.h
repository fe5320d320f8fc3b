#pragma once

#include "level-play/EDraggableType.h"

namespace bw {

/// A tray entry as the finished level counts it: the kind of piece it hands out and whether it
/// still holds it (an entry whose piece stands on the board holds none).
class ITrayEntry {
 public:
  virtual ~ITrayEntry() = default;
  virtual bool ItemAvailable() const = 0;
  virtual EDraggableType PieceKind() const = 0;
};

}  // namespace bw
