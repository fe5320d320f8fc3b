/*
 * Passes piece and handle events on to the manager, which holds the current plank and the lesson
 * step.
 */
#include "tutorial/TutorialPiecePolicy.h"

#include "tutorial/TutorialManager.h"

namespace bw {

void TutorialPiecePolicy::PieceStarted(DraggableItem& piece) { _manager.SetTutorialItem(&piece); }

void TutorialPiecePolicy::PieceGone(DraggableItem& piece) {
  // A piece that goes away must not clear a newer one registered since.
  if (_manager.TutorialItem() == &piece) _manager.SetTutorialItem(nullptr);
}

void TutorialPiecePolicy::PieceDropped(DraggableItem&) { _manager.ItemPlaced(); }

void TutorialPiecePolicy::HandleOpened() {
  if (_manager.Step() == ETutorialStep::OpenRotation) _manager.ShowNextStep();
}

void TutorialPiecePolicy::HandleClosed() {
  if (_manager.Step() == ETutorialStep::CloseRotation) _manager.ShowNextStep();
}

}  // namespace bw
