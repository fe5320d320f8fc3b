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
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "replay/ReplayRecorder.h"
#include "replay/SceneComponents.h"
#include "screens/GameStarter.h"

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
  if (action.piece < 0 || static_cast<std::size_t>(action.piece) >= _pieces.size() || !_pieces[action.piece]) {
    Log::Warning("replay, tick " + std::to_string(action.tick) + ": there is no piece " +
                 std::to_string(action.piece) + " on the board");
    return nullptr;
  }
  return _pieces[action.piece];
}

void ReplayActor::Lift(const ReplayAction& action) {
  if (!Attached()) return;
  DraggableItem* piece = Piece(action);
  if (!piece) return;
  if (action.action == EReplayAction::Turn && _rotation && _bus) {
    // A tap on the piece: the rotation handle opens over it and takes it off the board.
    _bus->Fire(DraggableTapped{piece});
    return;
  }
  piece->EnableItem(false);
}

void ReplayActor::Perform(const ReplayAction& action) {
  if (!Attached()) return;
  switch (action.action) {
    case EReplayAction::Place:
      Place(action);
      break;
    case EReplayAction::Move:
      if (DraggableItem* piece = Piece(action)) {
        piece->GetTransform().SetPosition(action.position);
        piece->EnableItem(true);
      }
      break;
    case EReplayAction::Turn:
      if (DraggableItem* piece = Piece(action)) {
        piece->GetTransform().SetRotation(action.rotation);
        if (_rotation && _rotation->RotationOpened() && _rotation->TappedDraggable() == piece) {
          // Closing puts the piece down once the handle has shrunk, as after a finger's tap.
          _rotation->CloseRotation();
          // The turn was kept or undone when it was played; the record says which.
          piece->GetTransform().SetRotation(action.rotation);
        } else {
          piece->EnableItem(true);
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
  const std::string when = "replay, tick " + std::to_string(action.tick) + ": ";
  DraggableItem* placed = nullptr;
  if (!action.entry.empty()) {
    GameObject* object = _scene->Find(action.entry);
    DraggableUIItem* entry = object ? object->GetComponent<DraggableUIItem>() : nullptr;
    auto* carry = object ? object->GetComponent<ScreenTransformGesture>() : nullptr;
    if (!entry || !carry) {
      Log::Warning(when + "there is no tray entry " + action.entry);
    } else if (!entry->ItemAvailable()) {
      Log::Warning(when + "the tray entry " + action.entry + " is spent already");
    } else {
      // The entry has no call of its own for a drop: its drag's start and end are what a
      // finger ends in, and they spawn, tint, scale and put down the piece as in play.
      carry->Began.Fire(ScreenDragEvent{});
      DraggableItem* piece = entry->SpawnedItem();
      // A refused carry (the ball runs) leaves the entry's last piece back in its pool.
      if (piece && piece->GetGameObject().ActiveSelf()) {
        piece->GetTransform().SetPosition(action.position);
        piece->GetTransform().SetRotation(action.rotation);
        carry->Ended.Fire(ScreenDragEvent{});
        if (!entry->ItemAvailable()) placed = piece;
      }
      if (!placed) Log::Warning(when + "the tray entry " + action.entry + " refused the piece");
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
      Log::Warning(when + "the level has no piece spawner");
    }
  }
  // A piece that could not be placed keeps its number, so later moves find the right ones.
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
