#pragma once

namespace bw {

class DraggableItem;

/// The player tapped a piece on the board. A new signal is made for every tap.
struct DraggableTapped {
  bw::DraggableItem* DraggableItem = nullptr;
};

/// The player asked to pause or to resume.
struct PauseGame {};

/// The ball has reached the goal.
struct LevelCompleted {};

}  // namespace bw
