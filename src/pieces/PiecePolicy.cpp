#include "pieces/PiecePolicy.h"

namespace bw {

PiecePolicy& PiecePolicy::Board() {
  // Holds no state: every level without rules of its own shares it.
  static PiecePolicy board;
  return board;
}

}  // namespace bw
