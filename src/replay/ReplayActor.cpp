#include "replay/ReplayActor.h"

#include "level-play/GameManager.h"
#include "level-play/Signals.h"
#include "pieces/DraggableItem.h"
#include "pieces/DraggableSpawner.h"
#include "pieces/DraggableUIItem.h"
#include "pieces/RotationSystemManager.h"
#include "platform/core/Log.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/input/ScreenTransformGesture.h"
#include "platform/input/TransformGesture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "replay/ReplayRecorder.h"
#include "replay/SceneComponents.h"
#include "screens/GameStarter.h"

// The pieces, the tray entries and the rotation handle have no calls of their own for what a
// finger starts and ends: the ends of their gestures are those calls, so the actor fires the
// gestures' events. The game then judges each drop as in play.

namespace bw {

// The level's physics steps, counted by the scene itself so that no frame of catch-up steps
// or of pause is miscounted.
class ReplayActor::Ticks : public SceneSystem {
 public:
  void FixedStep(float) override { ++count; }
  long count = 0;
};

bool ReplayActor::Attach(Scene& scene, std::string* error) {
  _scene = &scene;
  _game = FirstComponent<GameManager>(scene);
  if (!_game) {
    if (error) *error = "the scene \"" + scene.Name() + "\" has no level controller";
    return false;
  }
  _gameAlive = _game->Watch();
  auto* context = scene.GetSystem<di::Context>();
  _bus = context ? context->TryResolve<di::SignalBus>() : nullptr;
  _rotation = context ? context->TryResolve<RotationSystemManager>() : nullptr;
  if (!_rotation) _rotation = FirstComponent<RotationSystemManager>(scene);
  _ticks = &scene.AddSystem<Ticks>();
  // What the actor does is not the player's visit: the level's recorder leaves it out.
  ForEachSceneComponent<ReplayRecorder>(scene, [](ReplayRecorder& recorder) { recorder.Suspend(); });
  _pieces.clear();
  return true;
}

long ReplayActor::Tick() const { return Attached() ? _ticks->count : 0; }

bool ReplayActor::Attached() const { return _game && _gameAlive.Alive(); }

DraggableItem* ReplayActor::Piece(const ReplayAction& action) const {
  if (action.piece < 0 || static_cast<std::size_t>(action.piece) >= _pieces.size() ||
      !_pieces[action.piece]) {
    Log::Warning("replay, step " + std::to_string(action.tick) + ": there is no piece " +
                 std::to_string(action.piece) + " on the board");
    return nullptr;
  }
  return _pieces[action.piece];
}

DraggableUIItem* ReplayActor::Entry(const ReplayAction& action) const {
  GameObject* object = _scene->Find(action.entry);
  if (auto* entry = object ? object->GetComponent<DraggableUIItem>() : nullptr) return entry;
  Log::Warning("replay, step " + std::to_string(action.tick) + ": there is no tray entry " + action.entry);
  return nullptr;
}

DraggableItem* ReplayActor::Lifted(const ReplayAction& action) const {
  if (action.action != EReplayAction::Place) return Piece(action);
  DraggableUIItem* entry = Entry(action);
  DraggableItem* piece = entry && entry->ItemAvailable() ? entry->SpawnedItem() : nullptr;
  // A refused carry (the ball runs) leaves the entry's last piece back in its pool.
  return piece && piece->GetGameObject().ActiveSelf() ? piece : nullptr;
}

void ReplayActor::Lift(const ReplayAction& action) {
  if (!Attached()) return;
  switch (action.action) {
    case EReplayAction::Place:
      if (DraggableUIItem* entry = Entry(action))
        if (auto* carry = entry->GetComponent<ScreenTransformGesture>()) carry->Began.Fire(ScreenDragEvent{});
      break;
    case EReplayAction::Move:
      if (DraggableItem* piece = Piece(action)) {
        if (auto* drag = piece->GetComponent<TransformGesture>()) {
          drag->Began.Fire(WorldDragEvent{});
        } else {
          piece->EnableItem(false);
        }
      }
      break;
    case EReplayAction::Turn:
      if (DraggableItem* piece = Piece(action)) {
        // A tap on the piece: the rotation handle opens over it, as its rules allow, and takes
        // it off the board.
        if (_rotation && _bus) {
          _bus->Fire(DraggableTapped{piece});
        } else {
          piece->EnableItem(false);
        }
      }
      break;
    case EReplayAction::TapBall:
    case EReplayAction::Pause:
      break;
  }
}

void ReplayActor::Pose(const ReplayAction& action, const ReplayPose& pose) {
  if (!Attached()) return;
  DraggableItem* piece = Lifted(action);
  if (!piece) return;
  if (action.action == EReplayAction::Turn && _rotation) {
    if (!TurningOnHandle(*piece)) return;
    // The handle shows the turn with the piece (the lesson reads its angle).
    if (GameObject* image = _rotation->rotationImage) {
      Transform& handle = image->GetTransform();
      handle.SetLocalRotation(handle.LocalRotation() + (pose.rotation - piece->GetTransform().Rotation()));
    }
  }
  piece->GetTransform().SetPosition(pose.position);
  piece->GetTransform().SetRotation(pose.rotation);
}

bool ReplayActor::TurningOnHandle(const DraggableItem& piece) const {
  // Not open over it: the handle's rules refused the tap, and a finger could not turn it.
  return _rotation->RotationOpened() && _rotation->TappedDraggable() == &piece;
}

void ReplayActor::Perform(const ReplayAction& action) {
  if (!Attached()) return;
  switch (action.action) {
    case EReplayAction::Place:
      Place(action);
      break;
    case EReplayAction::Move:
      if (DraggableItem* piece = Piece(action)) {
        // Where the finger let go; a refused drop sends the piece back by itself.
        piece->GetTransform().SetPosition(action.position);
        if (auto* drag = piece->GetComponent<TransformGesture>()) {
          drag->Ended.Fire(WorldDragEvent{});
        } else {
          piece->EnableItem(true);
        }
      }
      break;
    case EReplayAction::Turn:
      if (DraggableItem* piece = Piece(action)) {
        if (!_rotation) {
          piece->GetTransform().SetRotation(action.rotation);
          piece->EnableItem(true);
        } else if (TurningOnHandle(*piece)) {
          piece->GetTransform().SetRotation(action.rotation);
          // Closing, as the handle's rules allow, judges the turn and puts the piece down once
          // the handle has shrunk.
          _rotation->CloseRotation();
        } else {
          Log::Warning("replay, step " + std::to_string(action.tick) +
                       ": the rotation handle is not open over piece " + std::to_string(action.piece));
        }
      }
      break;
    case EReplayAction::TapBall:
      TapBall();
      break;
    case EReplayAction::Pause:
      if (_bus) _bus->Fire(PauseGame{});
      break;
  }
}

void ReplayActor::Place(const ReplayAction& action) {
  DraggableItem* placed = nullptr;
  if (!action.entry.empty()) {
    DraggableUIItem* entry = Entry(action);
    DraggableItem* piece = Lifted(action);
    auto* carry = entry ? entry->GetComponent<ScreenTransformGesture>() : nullptr;
    if (piece && carry) {
      piece->GetTransform().SetPosition(action.position);
      piece->GetTransform().SetRotation(action.rotation);
      carry->Ended.Fire(ScreenDragEvent{});
      if (!entry->ItemAvailable()) placed = piece;
    } else if (entry) {
      Log::Warning("replay, step " + std::to_string(action.tick) + ": the tray entry " + action.entry +
                   " carries no piece");
    }
  } else {
    auto* context = _scene->GetSystem<di::Context>();
    DraggableSpawner* spawner = context ? context->TryResolve<DraggableSpawner>() : nullptr;
    if (spawner) {
      DraggableItem& piece = spawner->SpawnDraggable(action.kind);
      piece.GetTransform().SetPosition(action.position);
      piece.GetTransform().SetRotation(action.rotation);
      piece.EnableItem(true);
      placed = &piece;
    } else {
      Log::Warning("replay, step " + std::to_string(action.tick) + ": the level has no piece spawner");
    }
  }
  // A refused piece keeps its number, so later moves find the right ones.
  _pieces.push_back(placed);
}

void ReplayActor::TapBall() {
  if (_game->GameInProgress) {
    Log::Warning("replay: the ball was tapped during a run; a finger's tap would do nothing");
    return;
  }
  // As the ball's own tap does: it switches itself off until the run is lost.
  if (GameObject* ball = _scene->FindWithTag("Ball"))
    if (auto* starter = ball->GetComponent<GameStarter>()) starter->Enable(false);
  _game->StartGame();
}

}  // namespace bw
