/*
 * Turns what the tray, the board's pieces and the rotation handle show after a frame into a list
 * of actions ordered by tick. LateUpdate drives two watchers: the first follows the tray entries
 * and, when a piece is dropped, appends a Place and hands the piece to the second, which follows
 * it for Move and Turn. Ball taps and pauses come in through subscriptions instead. All of them go
 * through Append, and Write saves the list when the goal is reached or the scene is left.
 */
#include "replay/ReplayRecorder.h"

#include <algorithm>

#include "elements/CollisionDetection.h"
#include "level-play/GameManager.h"
#include "level-play/Signals.h"
#include "pieces/DraggableItem.h"
#include "pieces/DraggableUIItem.h"
#include "pieces/RotationSystemManager.h"
#include "platform/core/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/DataFolder.h"
#include "replay/ReplayFile.h"
#include "replay/SceneComponents.h"

namespace bw {
namespace {

// A piece is down on the board while its interaction collider is on; lifted, the overlap
// area takes over.
bool IsDown(const DraggableItem& piece) {
  // The interaction collider decides when there is one; otherwise the overlap area does, by being
  // inactive. A piece with neither counts as down, so it never appears lifted.
  if (piece._interactionCollider) return piece._interactionCollider->Enabled();
  if (piece._collisionDetection) return !piece._collisionDetection->GetGameObject().ActiveSelf();
  return true;
}

// Separators and colons in a level's name would change the path, so each becomes an underscore:
// "a/b:1" is written as "a_b_1.json".
std::string FileName(const std::string& level) {
  std::string name = level;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == ':'; }, '_');
  return name + ".json";
}

}  // namespace

void ReplayRecorder::Inject(GameManager& gameManager, di::SignalBus& signalBus,
                            di::Optional<DataFolder> dataFolder,
                            di::Optional<RotationSystemManager> rotationSystemManager) {
  _gameManager = &gameManager;
  _signalBus = &signalBus;
  // Without a data folder this path stays empty, so Awake leaves the file path empty too and Write
  // returns false at once.
  if (dataFolder) _dataFolder = dataFolder->Path();
  _rotation = rotationSystemManager;
}

void ReplayRecorder::Awake() {
  _replay.level = GetScene()->Name();
  _replay.actions.reserve(kReservedActions);
  _pieces.reserve(kReservedPieces);
  _path.reserve(kReservedPath);
  if (!_dataFolder.empty()) _file = _dataFolder / kFolder / FileName(_replay.level);
}

void ReplayRecorder::Start() {
  ForEachSceneComponent<DraggableUIItem>(*GetScene(), [this](DraggableUIItem& entry) {
    // An entry starts neither spent nor carrying; the second life watch is filled in only when a
    // carry begins.
    _entries.push_back({&entry, entry.Watch(), false, nullptr, LifeWatch(), 0});
  });

  _gameManager->OnBallLaunched()
      .Subscribe([this] { Append({.tick = _tick, .action = EReplayAction::TapBall}); })
      .AddTo(_subscriptions);
  _signalBus->GetStream<PauseGame>()
      .AsObservable()
      .Subscribe([this] {
        // The signal is a toggle, so the new state is the opposite of the last Pause recorded.
        // With none recorded the first toggle gives on, the next one off.
        bool paused = false;
        for (const ReplayAction& a : _replay.actions)
          if (a.action == EReplayAction::Pause) paused = a.on;
        Append({.tick = _tick, .action = EReplayAction::Pause, .on = !paused});
      })
      .AddTo(_subscriptions);
  _signalBus->GetStream<LevelCompleted>()
      .AsObservable()
      .Subscribe([this] {
        // Only the first completion sets the result. An action that follows marks the replay
        // unwritten again, and OnDestroy then saves it with this same result.
        if (_suspended || _replay.result) return;
        _replay.result = ReplayResult{true, _gameManager->Tries(), _gameManager->TimePassed(), _tick};
        Write();
      })
      .AddTo(_subscriptions);
}

void ReplayRecorder::FixedUpdate() { ++_tick; }

void ReplayRecorder::LateUpdate() {
  if (!_suspended) {
    // Gestures fire before the frame's physics steps, so what is seen now gets the tick at which
    // the frame began. If the frame began at 40 and ran two steps, `_tick` is 42 but a lift is
    // recorded at 40. Entries go first, so that a piece placed in this frame is already tracked
    // when the pieces are watched.
    WatchEntries(_frameTick);
    WatchPieces(_frameTick);
    // Kept each frame because OnDestroy can no longer rely on the game manager being there.
    _lastTries = _gameManager->Tries();
    _lastTime = _gameManager->TimePassed();
  }
  _frameTick = _tick;
}

void ReplayRecorder::BeginPath(const DraggableItem& piece, long tick) {
  _path.clear();
  const Transform& pose = piece.GetTransform();
  _path.push_back({tick, pose.Position(), pose.Rotation()});
}

void ReplayRecorder::FollowPath(const DraggableItem& piece, long tick) {
  const Transform& t = piece.GetTransform();
  ReplayPose now{tick, t.Position(), t.Rotation()};
  // An unchanged pose is not stored, so a gap between ticks in the path means that the piece held
  // still.
  if (!_path.empty() && _path.back().position == now.position && _path.back().rotation == now.rotation)
    return;
  // Frames that ran no physics step share a tick, and the later pose replaces the earlier one.
  // Changed poses seen at ticks 7, 7 and 8 leave two in the path, so its ticks strictly rise.
  if (!_path.empty() && _path.back().tick == tick) {
    _path.back() = now;
  } else {
    _path.push_back(now);
  }
}

void ReplayRecorder::WatchEntries(long tick) {
  for (Entry& e : _entries) {
    if (e.spent || !e.alive.Alive()) continue;
    DraggableItem* piece = e.entry->SpawnedItem();
    const bool available = e.entry->ItemAvailable();
    if (!e.carried) {
      // A carry has begun when the entry hands out a piece that is off the board.
      if (piece && available && piece->GetGameObject().ActiveSelf() && !IsDown(*piece)) {
        e.carried = piece;
        e.carriedAlive = piece->Watch();
        e.liftedAt = tick;
        BeginPath(*piece, tick);
      }
      continue;
    }
    // The entry runs out when its piece was accepted. If it still has an item, the carry ended
    // only when the piece was destroyed or made inactive; otherwise it goes on. The life watch is
    // tested before `carried` is used, because a refused piece may no longer exist.
    const bool placed = !available && e.carriedAlive.Alive();
    const bool givenBack = !placed && (!e.carriedAlive.Alive() || !e.carried->GetGameObject().ActiveSelf());
    if (!placed && !givenBack) {
      FollowPath(*e.carried, tick);
      continue;
    }
    // Dropped: on a free place the entry is spent for the visit; on an occupied one the piece
    // went back to its pool (or, made from the entry's template, was destroyed), which the
    // game will decide again when this is played back.
    ReplayAction action{.tick = tick, .action = EReplayAction::Place, .kind = e.entry->_draggableType};
    action.entry = e.entry->GetGameObject().Path();
    // The path holds at least the pose stored when the carry began, so there is a last one to
    // read. A refused piece has left the board or is destroyed, which is why its drop is recorded
    // from here.
    const ReplayPose& last = _path.back();
    action.position = placed ? e.carried->GetTransform().Position() : last.position;
    action.rotation = placed ? e.carried->GetTransform().Rotation() : last.rotation;
    action.liftedAt = e.liftedAt;
    action.path = _path;
    Append(std::move(action));
    if (placed) {
      e.spent = true;
      _pieces.push_back({e.carried, e.carried->Watch(), EHold::Down, 0});
    } else {
      // The numbering counts every drop from the tray, refused ones too.
      _pieces.push_back({nullptr, LifeWatch(), EHold::Down, 0});
    }
    // A refused entry is not marked spent, so the next carry out of it is recorded as a new Place.
    e.carried = nullptr;
  }
}

// Null when the level has no handle or the handle is closed, so the comparison with a tracked
// piece then fails.
DraggableItem* ReplayRecorder::Turning() const {
  return _rotation && _rotation->RotationOpened() ? _rotation->TappedDraggable() : nullptr;
}

void ReplayRecorder::WatchPieces(long tick) {
  DraggableItem* turning = Turning();
  for (std::size_t i = 0; i < _pieces.size(); ++i) {
    Tracked& t = _pieces[i];
    // A slot with a null piece stands for a refused drop and only holds its number. If the first
    // drop is refused and the second accepted, the accepted piece has index 1.
    if (!t.piece || !t.alive.Alive()) continue;
    const bool down = IsDown(*t.piece);
    const int index = static_cast<int>(i);
    switch (t.hold) {
      case EHold::Down:
      case EHold::Settling:
        // Tested before the lift, so a piece that is off the board because the handle has it
        // counts as turning and not as dragged.
        if (turning == t.piece) {
          t.hold = EHold::Turning;
          t.liftedAt = tick;
          BeginPath(*t.piece, tick);
        } else if (t.hold == EHold::Settling) {
          // A piece still up after its turn must come down before a lift counts again. Without
          // this state the next frame would take it for a drag and record a Move that nobody made.
          if (down) t.hold = EHold::Down;
        } else if (!down) {
          t.hold = EHold::Dragged;
          t.liftedAt = tick;
          BeginPath(*t.piece, tick);
        }
        break;
      case EHold::Dragged:
        if (!down) {
          FollowPath(*t.piece, tick);
          break;
        }
        // A Move carries the final position and no rotation; a Turn below does the reverse.
        Append({.tick = tick,
                .action = EReplayAction::Move,
                .piece = index,
                .position = t.piece->GetTransform().Position(),
                .liftedAt = t.liftedAt,
                .path = _path});
        t.hold = EHold::Down;
        break;
      case EHold::Turning:
        if (turning == t.piece) {
          FollowPath(*t.piece, tick);
          break;
        }
        // Closing undoes the turns of an overlapping piece at once; the piece is put down
        // when the handle has shrunk.
        Append({.tick = tick,
                .action = EReplayAction::Turn,
                .piece = index,
                .rotation = t.piece->GetTransform().Rotation(),
                .liftedAt = t.liftedAt,
                .path = _path});
        t.hold = down ? EHold::Down : EHold::Settling;
        break;
    }
  }
}

void ReplayRecorder::Append(ReplayAction action) {
  // Suspending is checked here, so it also stops the taps and pauses that come in through the
  // subscriptions.
  if (_suspended) return;
  // Actions reach the recorder in the order they happened, but one seen after the frame may
  // carry the frame's start: keep the ticks in order.
  auto at = std::upper_bound(_replay.actions.begin(), _replay.actions.end(), action.tick,
                             [](long tick, const ReplayAction& a) { return tick < a.tick; });
  // The upper bound puts an action after those with the same tick, so equal ticks keep their order
  // of arrival: a new 5 added to 5, 8 gives 5, 5, 8.
  _replay.actions.insert(at, std::move(action));
  _unwritten = true;
}

// After a failed save `_unwritten` keeps its value, so actions still waiting are tried again by
// WriteUnsaved or OnDestroy.
bool ReplayRecorder::Write() {
  if (_file.empty()) return false;
  std::string error;
  if (!ReplayFile::Save(_replay, _file, &error)) {
    Log::Error("the replay of level " + _replay.level + " was not saved: " + error);
    return false;
  }
  _unwritten = false;
  return true;
}

void ReplayRecorder::OnDestroy() {
  // The level's other objects may be gone already: only what was kept is written.
  _subscriptions.Dispose();
  if (_suspended || !_unwritten || _replay.actions.empty()) return;
  // A visit left before the goal is closed as not completed, with the tries and time of the last
  // watched frame. A result set at the goal is kept.
  if (!_replay.result) _replay.result = ReplayResult{false, _lastTries, _lastTime, _tick};
  Write();
}

}  // namespace bw
