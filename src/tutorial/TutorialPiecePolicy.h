#pragma once

#include "pieces/PiecePolicy.h"

namespace bw {

class TutorialManager;

/// The rules of level "1": what the lesson lets the player do with its plank, its tray entry
/// and the rotation handle at each step, and what it hears of the player's moves. The plank is
/// lifted and carried lower than the board's pieces, turns only in full steps, shows no
/// overlap notice when a drag on the board is refused, and a touch on the tray leaves the
/// handle open. Three switches, set by the manager as the steps go: dragging (on at first),
/// opening and closing the handle, and turning it (both off at first).
///
/// Every drop (out of the tray onto a free place, or after a drag on the board) is reported to
/// the manager; the handle's opening moves on from `OpenRotation`, its closing from
/// `CloseRotation`.
class TutorialPiecePolicy : public PiecePolicy {
 public:
  static constexpr float kDragLift = 0.35f;
  static constexpr float kCarryLift = 0.45f;

  explicit TutorialPiecePolicy(TutorialManager& manager) : _manager(manager) {}

  void EnableDrag(bool enable) { _dragEnabled = enable; }
  void EnableRotation(bool enable) { _rotationEnabled = enable; }
  void EnablePin(bool enable) { _pinEnabled = enable; }
  bool DragAllowed() const { return _dragEnabled; }
  bool RotationAllowed() const { return _rotationEnabled; }
  bool PinAllowed() const { return _pinEnabled; }

  float DragLift() const override { return kDragLift; }
  float CarryLift() const override { return kCarryLift; }
  bool EarlyFirstStep() const override { return false; }
  bool MayDrag() const override { return _dragEnabled; }
  bool MayOpen() const override { return _rotationEnabled; }
  // Closing is refused by the switch alone: a second close while the handle shrinks starts
  // the shrink again.
  bool MayClose(bool) const override { return _rotationEnabled; }
  bool MayTurn() const override { return _pinEnabled; }
  bool EntryTouchClosesHandle() const override { return false; }
  bool NoticeOnRefusedDrag() const override { return false; }

  void PieceStarted(DraggableItem& piece) override;
  void PieceGone(DraggableItem& piece) override;
  void PieceDropped(DraggableItem& piece) override;
  void HandleOpened() override;
  void HandleClosed() override;

 private:
  TutorialManager& _manager;
  bool _dragEnabled = true;
  bool _rotationEnabled = false;
  bool _pinEnabled = false;
};

}  // namespace bw
