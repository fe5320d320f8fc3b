#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/di/Optional.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/scene/Component.h"
#include "replay/Replay.h"

namespace bw {

class DataFolder;
class DraggableItem;
class DraggableUIItem;
class GameManager;
class RotationSystemManager;
namespace di {
class SignalBus;
}

/// Records the player's visit of a level as a replay: pieces dropped from the tray, moved on
/// the board or turned on the rotation handle, the ball tapped, pause toggled, each on the
/// physics step at whose start it happened. Writes `<data folder>/replays/<level>.json`
/// atomically when the goal is reached and when the scene is left, the newest visit replacing
/// the older one; a visit in which the player did nothing leaves the last replay in place.
///
/// The lesson of level "1" is recorded the same way: its tray entry, its plank and the handle
/// are the board's, under the lesson's rules.
///
/// One per level, in the level shell, on an object that stays active. It watches what the
/// pieces, the tray and the handle show after every frame and allocates nothing while nothing
/// happens. Pieces put on the board by code rather than out of the tray are not the player's
/// and are not recorded.
class ReplayRecorder : public Component {
 public:
  static constexpr const char* kFolder = "replays";
  static constexpr std::size_t kReservedActions = 256;
  static constexpr std::size_t kReservedPieces = 32;
  static constexpr std::size_t kReservedPath = 512;

  void Inject(GameManager& gameManager, di::SignalBus& signalBus, di::Optional<DataFolder> dataFolder,
              di::Optional<RotationSystemManager> rotationSystemManager);

  /// The visit so far.
  const Replay& Recording() const { return _replay; }
  /// Physics steps since the level loaded.
  long Tick() const { return _tick; }
  /// Where the visit is written; empty without a data folder.
  const std::filesystem::path& FilePath() const { return _file; }
  /// Stops recording and writing for the rest of this visit: what a replay or a check does to
  /// the level is not the player's.
  void Suspend() { _suspended = true; }
  bool Suspended() const { return _suspended; }
  /// Writes the visit now. False, logged, when it cannot be written.
  bool Write();
  /// Writes the visit so far when it holds actions not yet written (the game going to the
  /// background, where the system may end it unasked); a suspended or empty visit writes
  /// nothing.
  void WriteUnsaved() {
    if (!_suspended && _unwritten && !_replay.actions.empty()) Write();
  }

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  enum class EHold : std::uint8_t { Down, Dragged, Turning, Settling };
  // A piece is put down when its interaction collider is on.
  struct Tracked {
    DraggableItem* piece;
    LifeWatch alive;
    EHold hold;
    long liftedAt;
  };
  struct Entry {
    DraggableUIItem* entry;
    LifeWatch alive;
    bool spent;
    // The piece being carried out of the entry, and since when. A piece made from the entry's
    // template for the carry is destroyed when refused, so its life is watched.
    DraggableItem* carried;
    LifeWatch carriedAlive;
    long liftedAt;
  };

  void Append(ReplayAction action);
  void WatchEntries(long tick);
  void WatchPieces(long tick);
  // Starts the path of a piece lifted at `tick`, and adds its pose whenever it changed.
  void BeginPath(const DraggableItem& piece, long tick);
  void FollowPath(const DraggableItem& piece, long tick);
  DraggableItem* Turning() const;

  GameManager* _gameManager = nullptr;
  di::SignalBus* _signalBus = nullptr;
  RotationSystemManager* _rotation = nullptr;
  std::filesystem::path _dataFolder;
  std::filesystem::path _file;
  Replay _replay;
  std::vector<Entry> _entries;
  std::vector<Tracked> _pieces;
  // One finger lifts one piece at a time: the poses of the one lifted now.
  std::vector<ReplayPose> _path;
  rx::CompositeDisposable _subscriptions;
  long _tick = 0;
  // The steps done when this frame began: a finger's gestures fire then, before the steps.
  long _frameTick = 0;
  int _lastTries = 1;
  float _lastTime = 0.0f;
  bool _suspended = false;
  bool _unwritten = false;
};

}  // namespace bw
