#pragma once

#include <string>
#include <vector>

#include "platform/core/Lifetime.h"
#include "replay/Replay.h"

namespace bw {

class DraggableItem;
class DraggableUIItem;
class GameManager;
class RotationSystemManager;
class Scene;
namespace di {
class SignalBus;
}

/// Does a replay's actions to a level the way the player's gestures end: a piece carried out of
/// its tray entry (or put straight on the board) and put down, lifted and put down elsewhere,
/// lifted onto the rotation handle, turned and let go, a run started, pause toggled. Counts the
/// level's physics steps from `Attach`, so that actions land on their ticks.
///
/// The lesson of level "1" is done the same way: its tray entry, its plank and the handle are
/// the board's, under the lesson's rules, which judge every lift and drop as a finger's. A turn
/// follows the recorded poses, the handle turning with the piece.
///
/// Act only between frames (where a finger's gestures fire); one actor per level load, and the
/// scene must outlive it or be left before it is used again.
class ReplayActor {
 public:
  /// Binds to a level just loaded: its controller, signal bus, pieces and rotation handle, and
  /// silences its recorder.
  /// False, with the reason in `error`, when the scene has no level controller.
  bool Attach(Scene& scene, std::string* error = nullptr);
  /// Physics steps since `Attach`.
  long Tick() const;
  /// False once the level's scene is gone.
  bool Attached() const;

  /// The start of a carry, a drag or a turn, at the action's `liftedAt`: a piece comes out of
  /// its tray entry, or leaves the board (onto the rotation handle for a turn).
  void Lift(const ReplayAction& action);
  /// One pose of the lifted piece, at its tick.
  void Pose(const ReplayAction& action, const ReplayPose& pose);
  /// The action itself, at its tick: a piece is let go (the game judges the place as it
  /// would a finger's drop), the handle closes, a run starts, pause toggles. What cannot be
  /// done is logged and skipped, as a finger would be refused.
  void Perform(const ReplayAction& action);

  GameManager* Game() const { return _game; }
  di::SignalBus* Bus() const { return _bus; }
  /// The pieces put down so far, in order; null where a place failed.
  const std::vector<DraggableItem*>& Pieces() const { return _pieces; }

 private:
  class Ticks;

  void Place(const ReplayAction& action);
  DraggableItem* Piece(const ReplayAction& action) const;
  DraggableItem* Lifted(const ReplayAction& action) const;
  /// The tray entry the action names; null (logged) when none.
  DraggableUIItem* Entry(const ReplayAction& action) const;
  void TapBall();
  /// The level's rotation handle is open over `piece`. Only with a handle.
  bool TurningOnHandle(const DraggableItem& piece) const;

  Scene* _scene = nullptr;
  Ticks* _ticks = nullptr;
  GameManager* _game = nullptr;
  LifeWatch _gameAlive;
  di::SignalBus* _bus = nullptr;
  RotationSystemManager* _rotation = nullptr;
  // Every piece put down, by the numbering of the replay.
  std::vector<DraggableItem*> _pieces;
};

}  // namespace bw
