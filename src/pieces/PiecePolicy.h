#pragma once

namespace bw {

class DraggableItem;

/// The rules that the board's pieces, the tray entries and the rotation handle play by, and
/// what they tell about the player's moves. Every default is the board's rule: a plain
/// `PiecePolicy` is the board's rules, which each of them keeps for when none are set. A level
/// that teaches derives its own rules from this and sets them on its entries and its handle (an
/// entry hands its rules on to the pieces it makes from its template). The rules are asked at
/// every gesture, so they may change while the level runs.
///
/// Whoever sets rules keeps them alive as long as the level's pieces, entries and handle.
class PiecePolicy {
 public:
  /// A drag on the board lifts the piece this far above where it lay.
  static constexpr float kBoardDragLift = 0.5f;
  /// A piece carried out of the tray rides this far above the finger.
  static constexpr float kBoardCarryLift = 0.6f;

  virtual ~PiecePolicy() = default;

  virtual float DragLift() const { return kBoardDragLift; }
  virtual float CarryLift() const { return kBoardCarryLift; }
  /// Whether the first step after the handle opens comes early (after a small turn of the
  /// finger) rather than only after a full step.
  virtual bool EarlyFirstStep() const { return true; }

  /// Whether a piece on the board may be dragged now. Asked at the start, at every update and
  /// at the end of a drag.
  virtual bool MayDrag() const { return true; }
  /// Whether a tap on a piece opens the handle now.
  virtual bool MayOpen() const { return true; }
  /// Whether a tap on the handle or the backdrop closes it now; `opened` tells whether it is
  /// open. The board closes only an open handle.
  virtual bool MayClose(bool opened) const { return opened; }
  /// Whether the finger's turns on the handle count now.
  virtual bool MayTurn() const { return true; }
  /// Whether a touch on a tray entry closes the handle.
  virtual bool EntryTouchClosesHandle() const { return true; }
  /// Whether a drag on the board that is refused (the piece overlaps) shows the overlap notice
  /// the first time. A refused drop out of the tray always may.
  virtual bool NoticeOnRefusedDrag() const { return true; }

  /// A piece made for these rules has started; it is gone when `PieceGone` comes.
  virtual void PieceStarted(DraggableItem&) {}
  virtual void PieceGone(DraggableItem&) {}
  /// A piece was let go, out of the tray onto a free place or after a drag on the board (the
  /// piece is back on the board, wherever the drop left it).
  virtual void PieceDropped(DraggableItem&) {}
  /// The handle opened over a piece, or was asked to close and started closing.
  virtual void HandleOpened() {}
  virtual void HandleClosed() {}
};

}  // namespace bw
