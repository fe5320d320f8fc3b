#pragma once

namespace bw {

/// The steps of the guided first level, in the order the player meets them.
enum class ETutorialStep : int {
  DragItem = 0,
  OpenRotation = 1,
  Rotate = 2,
  CloseRotation = 3,
  LaunchBall = 4,
  TryAgain = 5,
};

}  // namespace bw
