/*
 * Gives each of the three intent lists the name it is described under, and holds no other logic.
 */
#include "hints/LevelIntent.h"

#include "hints/HintItem.h"
#include "pieces/DraggableUIItem.h"

namespace bw {

void LevelIntent::Describe(ComponentType<LevelIntent>& type) {
  type.Field("exactAngle", &LevelIntent::exactAngle)
      .Field("decoys", &LevelIntent::decoys)
      .Field("secondSolution", &LevelIntent::secondSolution);
}

}  // namespace bw
