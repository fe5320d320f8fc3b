/*
 * Plays a level in throwaway games to judge it. Check reads the hint placements from one game,
 * then hands them to PlayRun: once as they are, once with no pieces at all and, if the solution
 * works, once for each shift. In between it tries each piece alone for overlaps. PlayRun places
 * pieces and taps the ball through a ReplayActor, recording the actions as it goes. Failures come
 * back as text in `why`, and Check tells some kinds of failure apart by how that text begins.
 */
#include "hints/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "hints/HintItem.h"
#include "hints/HintSystemManager.h"
#include "level-play/GameManager.h"
#include "level-play/Signals.h"
#include "pieces/DraggableItem.h"
#include "pieces/DraggableSpawner.h"
#include "pieces/DraggableUIItem.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Scene.h"
#include "replay/ReplayActor.h"
#include "replay/ReplayFile.h"
#include "replay/SceneComponents.h"
#include "tutorial/TutorialDraggableUIItem.h"

namespace bw {
namespace {

constexpr int kFramesPerSecond = 60;
// Frames between a lost run and the next release, so the new ball is on its platform.
constexpr int kRespawnFrames = 30;
// Frames after a drop for the piece's triggers to report what they touch.
constexpr int kSettleFrames = 3;
// Shared between PlayRun, which starts its reason with this text, and Check, which looks for it at
// the front to recognise a refused drop.
constexpr std::string_view kRefused = "the drop was refused: the place overlaps something";

// True when the level's lesson tray (the guided level's own entry) hands out `kind`.
bool LessonHandsOut(Scene& scene, EDraggableType kind) {
  bool found = false;
  ForEachSceneComponent<TutorialDraggableUIItem>(
      scene, [&](TutorialDraggableUIItem& e) { found |= e._draggableType == kind; });
  return found;
}

// Accepts plain digits only: "12" passes, while "", "-1" and "Level12" do not.
bool IsNumber(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Describe(Vec2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

}  // namespace

// One fresh game for one run.
struct LevelCheck::Run {
  explicit Run(const SessionFactory& make) : session(make()) {}

  bool Load(const std::string& level, std::string& why) {
    if (!session->LoadScene(level)) {
      why = "the scene \"" + level + "\" does not load";
      return false;
    }
    scene = session->ActiveScene();
    game = scene ? FirstComponent<GameManager>(*scene) : nullptr;
    if (!game) {
      why = "the scene \"" + level + "\" has no level controller";
      return false;
    }
    return true;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) session->StepFrame();
  }
  // Spawns a piece directly, without a tray entry or the replay actor, so nothing is recorded. The
  // shift moves the position and leaves the rotation alone. Needs a successful Load first; returns
  // null with `why` set when there is no spawner.
  DraggableItem* Place(const HintPlacement& piece, Vec2 shift, std::string& why) {
    auto* context = scene->GetSystem<di::Context>();
    DraggableSpawner* spawner = context ? context->TryResolve<DraggableSpawner>() : nullptr;
    if (!spawner) {
      why = "the level has no piece spawner";
      return nullptr;
    }
    DraggableItem& item = spawner->SpawnDraggable(piece.kind);
    item.GetTransform().SetPosition(piece.position + shift);
    item.GetTransform().SetRotation(piece.rotation);
    item.EnableItem(true);
    return &item;
  }

  // Owns the game that `scene` and `game` point into, so both pointers are good only as long as
  // this Run lives.
  std::unique_ptr<ILevelSession> session;
  Scene* scene = nullptr;
  GameManager* game = nullptr;
};

LevelCheck::LevelCheck(SessionFactory makeSession) : _makeSession(std::move(makeSession)) {}

std::vector<std::string> LevelCheck::NumberedLevels() {
  Run run(_makeSession);
  std::vector<std::string> levels;
  for (const std::string& name : run.session->BuildOrder())
    if (IsNumber(name)) levels.push_back(name);
  return levels;
}

// Asks only whether the scene loads; unlike Run::Load it does not require a level controller.
bool LevelCheck::Exists(const std::string& name) {
  Run run(_makeSession);
  return run.session->LoadScene(name);
}

// Returns true only when the goal is reached within both limits; otherwise `why` says what stopped
// it. `log` is written once the tries are over, so a run that ends earlier, such as on a refused
// drop, leaves it untouched.
bool LevelCheck::PlayRun(const std::string& level, const std::vector<HintPlacement>& pieces, Vec2 shift,
                         std::string& why, Replay* log) {
  Run run(_makeSession);
  if (!run.Load(level, why)) return false;
  // The pieces go down and the runs start the way a replay does them, so the replay of this
  // run plays back to the same end.
  ReplayActor actor;
  if (!actor.Attach(*run.scene, &why)) return false;
  Replay replay;
  replay.level = level;
  // Performs and records an action that takes no time: lift and drop share one tick.
  auto act = [&](ReplayAction action) {
    action.tick = action.liftedAt = actor.Tick();
    actor.Perform(action);
    replay.actions.push_back(action);
  };
  run.Frames(kReleaseFrame);
  // Each piece comes out of a tray entry of its kind, as the player's would: a solution needs
  // the tray to hand out every piece it uses.
  std::vector<DraggableUIItem*> entries;
  ForEachSceneComponent<DraggableUIItem>(*run.scene, [&](DraggableUIItem& e) { entries.push_back(&e); });
  for (const HintPlacement& piece : pieces) {
    // Each entry serves one piece: a used one is set to null below, so two hints of the same kind
    // need two entries.
    auto entry = std::find_if(entries.begin(), entries.end(), [&](DraggableUIItem* e) {
      return e && e->_draggableType == piece.kind && e->ItemAvailable();
    });
    if (entry == entries.end() && LessonHandsOut(*run.scene, piece.kind)) {
      // The lesson's own tray entry is not a board entry: its plank goes straight down.
      act({.action = EReplayAction::Place,
           .kind = piece.kind,
           .position = piece.position + shift,
           .rotation = piece.rotation});
      if (!actor.Pieces().back()) {
        why = "the level has no piece spawner";
        return false;
      }
      continue;
    }
    if (entry == entries.end()) {
      why = "no tray entry hands out the " + std::string(EnumName(piece.kind)) + " a hint needs";
      return false;
    }
    // The entry's path is stored, not its pointer, so the recorded action can name the entry in
    // another game.
    ReplayAction place{.action = EReplayAction::Place,
                       .kind = piece.kind,
                       .entry = (*entry)->GetGameObject().Path(),
                       .position = piece.position + shift,
                       .rotation = piece.rotation};
    *entry = nullptr;
    // Carried to its place and held there a few steps, so the overlap area has looked at the
    // place before the drop is judged.
    place.liftedAt = actor.Tick();
    actor.Lift(place);
    // The path holds a single pose, the destination itself; the piece is not moved through points
    // on the way.
    ReplayPose pose{actor.Tick(), place.position, place.rotation};
    actor.Pose(place, pose);
    place.path.push_back(pose);
    run.Frames(kSettleFrames);
    place.tick = actor.Tick();
    actor.Perform(place);
    replay.actions.push_back(place);
    // A null last piece is how a refused drop shows up here.
    if (!actor.Pieces().back()) {
      why = std::string(kRefused) + " (the " + std::string(EnumName(piece.kind)) + ")";
      return false;
    }
  }
  run.Frames(kSettleFrames);

  GameManager& game = *run.game;
  std::optional<ReplayResult> goal;
  int hits = 0;
  rx::Disposable goalSeen;
  if (di::SignalBus* bus = actor.Bus())
    goalSeen = bus->GetStream<LevelCompleted>().AsObservable().Subscribe([&] {
      // Only the first completion counts, with tries, time and tick read at that moment.
      if (!goal) goal = ReplayResult{true, game.Tries(), game.TimePassed(), actor.Tick()};
    });
  rx::Disposable lost = game.OnObstacleHit().Subscribe([&] { ++hits; });

  const int maxTries = game.levelSettings.MaxTries;
  const float maxDuration = game.levelSettings.MaxDuration;
  // Caps one try, on top of the budget all tries share. With a maxGameDuration of 10 it gives (10
  // + 2) * 60 = 720 frames, so a try that ends in neither goal nor loss still gives way to the
  // next tap.
  const int perTryFrames = static_cast<int>(std::ceil((game.maxGameDuration + 2.0f) * kFramesPerSecond));
  int framesLeft = static_cast<int>(std::ceil(maxDuration * kFramesPerSecond));
  for (int attempt = 1; attempt <= maxTries && !goal && framesLeft > 0; ++attempt) {
    act({.action = EReplayAction::TapBall});
    int hitsBefore = hits;
    // Stops at the first of four things: the goal, a lost run, the cap for this try or the end of
    // the shared budget.
    for (int f = 0; f < perTryFrames && framesLeft > 0 && !goal && hits == hitsBefore; ++f, --framesLeft)
      run.session->StepFrame();
    if (!goal && hits > hitsBefore) {
      run.Frames(kRespawnFrames);
      // Waiting for the new ball is paid from the same budget. This can take it below zero, which
      // the loop condition also treats as used up.
      framesLeft -= kRespawnFrames;
    }
  }
  replay.result = goal ? *goal : ReplayResult{false, game.Tries(), game.TimePassed(), actor.Tick()};
  // Both handlers refer to locals of this function, so the subscriptions end while those locals
  // still exist.
  goalSeen.Dispose();
  lost.Dispose();
  // Copied out first, because the replay may be moved into `log` next.
  const int tries = replay.result->tries;
  const float time = replay.result->time;
  if (log) *log = std::move(replay);
  if (!goal) {
    why = "the goal is not reached in " + std::to_string(maxTries) + " tries within " +
          std::to_string(maxDuration) + " s";
    return false;
  }
  // The frame budget and the game's own counters are separate measures, so a goal seen in the loop
  // is still held against the limits. With a MaxDuration of 20, a goal at 20.5 s of game time
  // fails here.
  if (tries > maxTries || time > maxDuration) {
    why =
        "the goal is reached only at try " + std::to_string(tries) + " after " + std::to_string(time) + " s";
    return false;
  }
  return true;
}

LevelCheckResult LevelCheck::Check(const std::string& level) {
  LevelCheckResult result;
  result.level = level;
  {
    Run run(_makeSession);
    if (!run.Load(level, result.error)) return result;
    // The ghosts in solution order when the hint system lists them, else in scene order.
    std::vector<HintItem*> ghosts;
    // The placements are copied into the result, since the ghosts go with this game at the end of
    // the block.
    if (auto* system = FirstComponent<HintSystemManager>(*run.scene)) ghosts = system->hints;
    if (ghosts.empty())
      ForEachSceneComponent<HintItem>(*run.scene, [&](HintItem& h) { ghosts.push_back(&h); });
    for (HintItem* ghost : ghosts) {
      if (!ghost) continue;
      if (!ghost->GetGameObject().CompareTag("Hint"))
        result.notes.push_back("the ghost " + ghost->GetGameObject().Path() + " is not tagged \"Hint\"");
      result.hints.push_back(
          {ghost->draggableType, ghost->GetTransform().Position(), ghost->GetTransform().Rotation()});
    }
  }
  if (result.hints.empty()) result.notes.push_back("the level has no hint ghost");

  std::string why;
  if (!result.hints.empty()) {
    Replay solution;
    result.solvable = PlayRun(level, result.hints, {}, why, &solution);
    // Set only when the tries were actually played; after an earlier failure the solution fields
    // keep their defaults.
    if (solution.result) {
      result.solutionReached = solution.result->completed;
      result.solutionTries = solution.result->tries;
      result.solutionTime = solution.result->time;
    }
    if (!_replayFolder.empty() && !solution.level.empty()) {
      std::filesystem::path file = _replayFolder / (level + ".json");
      std::string error;
      if (ReplayFile::Save(solution, file, &error)) {
        result.replayPath = file.string();
      } else {
        result.notes.push_back("the replay of the solution was not kept: " + error);
      }
    }
  }
  if (!result.solvable && !why.empty()) result.notes.push_back("with the solution: " + why);

  why.clear();
  bool reachedEmpty = PlayRun(level, {}, {}, why);
  // Only running out of tries or time proves that pieces are needed. A reason such as "the goal is
  // reached only at try 4" or a failed load does not match, and goes to the notes. The prefix must
  // stay in step with the message PlayRun writes.
  result.puzzle = reachedEmpty ? false : why.rfind("the goal is not reached", 0) == 0;
  if (reachedEmpty)
    result.notes.push_back("with no piece placed the ball reaches the goal");
  else if (!result.puzzle)
    result.notes.push_back("with no piece placed: " + why);

  result.droppable = !result.hints.empty();
  for (std::size_t i = 0; i < result.hints.size(); ++i) {
    // A new game for each hint, so that pieces of the solution cannot overlap one another in this
    // test.
    Run run(_makeSession);
    why.clear();
    if (!run.Load(level, why)) {
      result.droppable = false;
      result.notes.push_back(why);
      // The remaining hints would load the same scene, so one failure ends the test.
      break;
    }
    run.Frames(kReleaseFrame);
    DraggableItem* piece = run.Place(result.hints[i], {}, why);
    // A piece feels what it overlaps only while held, as on the way to a drop.
    if (piece) piece->EnableItem(false);
    run.Frames(kSettleFrames);
    if (!piece || piece->OverlapsItem()) {
      result.droppable = false;
      result.notes.push_back(
          "hint " + std::to_string(i + 1) + " (" + std::string(EnumName(result.hints[i].kind)) + " at " +
          Describe(result.hints[i].position) + ") " + (piece ? "overlaps something fixed" : why));
    }
  }

  // A level without a working solution is not robust either, and the shifted runs are skipped.
  result.robust = result.solvable;
  if (result.solvable) {
    // All pieces move together by one offset at a time. With kShift at 0.2, a piece at (1, 2) is
    // tried at (1.2, 2), (0.8, 2), (1, 2.2) and (1, 1.8).
    for (Vec2 shift : {Vec2{kShift, 0}, Vec2{-kShift, 0}, Vec2{0, kShift}, Vec2{0, -kShift}}) {
      why.clear();
      if (PlayRun(level, result.hints, shift, why)) continue;
      // A place the player cannot drop on is no place the solution has to work from.
      if (why.rfind(kRefused, 0) == 0) {
        result.notes.push_back("shifted by " + Describe(shift) + ": " + why + ", so not tried there");
        continue;
      }
      result.robust = false;
      result.notes.push_back("shifted by " + Describe(shift) + ": " + why);
    }
  }
  return result;
}

}  // namespace bw
