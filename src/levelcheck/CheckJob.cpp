#include "levelcheck/CheckJob.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>

#include "ball/BallSystemManager.h"
#include "hints/HintItem.h"
#include "hints/HintSystemManager.h"
#include "hints/LevelIntent.h"
#include "level-play/GameManager.h"
#include "level-play/Signals.h"
#include "pieces/DraggableItem.h"
#include "pieces/DraggableSpawner.h"
#include "pieces/DraggableUIItem.h"
#include "platform/core/Log.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Scene.h"
#include "replay/ReplayActor.h"
#include "replay/ReplayFile.h"
#include "replay/SceneComponents.h"

namespace bw {
namespace {

constexpr int kFramesPerSecond = 60;
// Frames between a lost run and the next release, so the new ball is on its platform.
constexpr int kRespawnFrames = 30;
// Frames after a drop for the piece's triggers to report what they touch.
constexpr int kSettleFrames = 3;
// Places a random drop tries for one piece before it leaves that piece in the tray.
constexpr int kDropAttempts = 12;
constexpr float kRotationStep = 15.0f;

// A fresh game with one level loaded and its controller found.
struct Game {
  std::unique_ptr<ILevelSession> session;
  Scene* scene = nullptr;
  GameManager* controller = nullptr;

  bool Load(const std::string& level, const ScreenShape& screen, const SessionFactory& make,
            JobOutcome& out) {
    session = make(screen);
    SceneLoad load = session->LoadScene(level);
    if (!load.loaded) {
      out.why = "the scene \"" + level + "\" does not load: " + load.error;
      out.facts.missing = load.missing;
      return false;
    }
    scene = session->ActiveScene();
    controller = scene ? FirstComponent<GameManager>(*scene) : nullptr;
    if (!controller) {
      out.why = "the scene \"" + level + "\" has no level controller";
      return false;
    }
    return true;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) session->StepFrame();
  }
};

// The lesson's entry makes its plank from a template of its scene rather than taking a pooled
// piece: it is not one of the board's entries.
bool IsLessonEntry(const DraggableUIItem& entry) { return entry._pieceTemplate != nullptr; }

// The board's tray entries, in scene order.
template <typename F>
void ForEachBoardEntry(Scene& scene, F&& visit) {
  ForEachSceneComponent<DraggableUIItem>(scene, [&](DraggableUIItem& e) {
    if (!IsLessonEntry(e)) visit(e);
  });
}

bool LessonHandsOut(Scene& scene, EDraggableType kind) {
  bool found = false;
  ForEachSceneComponent<DraggableUIItem>(
      scene, [&](DraggableUIItem& e) { found |= IsLessonEntry(e) && e._draggableType == kind; });
  return found;
}

PiecePlacement PlacementOf(const HintItem& ghost) {
  return {ghost.draggableType, ghost.GetTransform().Position(), ghost.GetTransform().Rotation()};
}

bool OnRotationStep(float degrees) {
  float steps = degrees / kRotationStep;
  return std::fabs(steps - std::round(steps)) < 1e-3f;
}

void Inspect(Game& game, JobOutcome& out) {
  LevelFacts& facts = out.facts;
  Scene& scene = *game.scene;
  facts.maxTries = game.controller->levelSettings.MaxTries;
  facts.maxDuration = game.controller->levelSettings.MaxDuration;
  std::vector<std::string> order = game.session->BuildOrder();
  facts.inBuildOrder = std::find(order.begin(), order.end(), scene.Name()) != order.end();
  if (auto* balls = FirstComponent<BallSystemManager>(scene); balls && balls->_ballSpawnPoint)
    facts.ballStart = balls->_ballSpawnPoint->Position();

  // The ghosts in solution order when the hint system lists them, else in scene order.
  std::vector<HintItem*> ghosts;
  if (auto* system = FirstComponent<HintSystemManager>(scene)) ghosts = system->hints;
  LevelIntent* intent = FirstComponent<LevelIntent>(scene);
  if (ghosts.empty())
    ForEachSceneComponent<HintItem>(scene, [&](HintItem& h) {
      bool second = intent && std::find(intent->secondSolution.begin(), intent->secondSolution.end(), &h) !=
                                  intent->secondSolution.end();
      if (!second) ghosts.push_back(&h);
    });
  for (HintItem* ghost : ghosts) {
    if (!ghost) continue;
    const std::string path = ghost->GetGameObject().Path();
    if (!ghost->GetGameObject().CompareTag("Hint"))
      facts.notes.push_back("the ghost " + path + " is not tagged \"Hint\"");
    if (!OnRotationStep(ghost->GetTransform().Rotation()))
      facts.notes.push_back("the ghost " + path + " is turned off the 15° steps a player can turn to");
    facts.hints.push_back(PlacementOf(*ghost));
    bool exact = intent && std::find(intent->exactAngle.begin(), intent->exactAngle.end(), ghost) !=
                               intent->exactAngle.end();
    facts.exactAngle.push_back(exact);
  }
  if (intent)
    for (HintItem* ghost : intent->secondSolution)
      if (ghost) facts.secondSolution.push_back(PlacementOf(*ghost));

  ForEachBoardEntry(scene, [&](DraggableUIItem& e) {
    bool decoy =
        intent && std::find(intent->decoys.begin(), intent->decoys.end(), &e) != intent->decoys.end();
    facts.tray.push_back({e.GetGameObject().Path(), e._draggableType, decoy});
  });
  ForEachSceneComponent<DraggableUIItem>(scene, [&](DraggableUIItem& e) {
    if (IsLessonEntry(e)) facts.lessonKinds.push_back(e._draggableType);
  });
  out.done = true;
}

// Carries pieces out of the tray and plays the runs the way a replay does them, so the replay
// of a run plays back to the same end.
class Player {
 public:
  explicit Player(Game& game) : _game(game) {}

  bool Attach(std::string& why) {
    if (!_actor.Attach(*_game.scene, &why)) return false;
    _replay.level = _game.scene->Name();
    ForEachBoardEntry(*_game.scene, [&](DraggableUIItem& e) { _entries.push_back(&e); });
    return true;
  }

  // Puts one piece down as a player's carry would end; false when there is no entry for it or
  // the drop was refused (then the entry is free again).
  bool Put(const PiecePlacement& piece) {
    auto entry = std::find_if(_entries.begin(), _entries.end(), [&](DraggableUIItem* e) {
      return e && e->_draggableType == piece.kind && e->ItemAvailable();
    });
    if (entry == _entries.end() && LessonHandsOut(*_game.scene, piece.kind)) {
      // The lesson's own tray entry is not a board entry: its plank goes straight down.
      Act({.action = EReplayAction::Place,
           .kind = piece.kind,
           .position = piece.position,
           .rotation = piece.rotation});
      if (!_actor.Pieces().back()) {
        _outcome->why = "the level has no piece spawner";
        return false;
      }
      _outcome->placed.push_back(piece);
      return true;
    }
    if (entry == _entries.end()) {
      _outcome->why = "no tray entry hands out the " + std::string(EnumName(piece.kind)) + " the run needs";
      return false;
    }
    ReplayAction place{.action = EReplayAction::Place,
                       .kind = piece.kind,
                       .entry = (*entry)->GetGameObject().Path(),
                       .position = piece.position,
                       .rotation = piece.rotation};
    // Carried to its place and held there a few steps, so the overlap area has looked at the
    // place before the drop is judged.
    place.liftedAt = _actor.Tick();
    _actor.Lift(place);
    ReplayPose pose{_actor.Tick(), place.position, place.rotation};
    _actor.Pose(place, pose);
    place.path.push_back(pose);
    _game.Frames(kSettleFrames);
    place.tick = _actor.Tick();
    _actor.Perform(place);
    if (!_actor.Pieces().back()) {
      _outcome->refused = true;
      _outcome->why = "the drop of the " + std::string(EnumName(piece.kind)) + " at (" +
                      Number(piece.position.x) + ", " + Number(piece.position.y) + ") turned " +
                      Number(piece.rotation) + "° was refused: the place overlaps something";
      return false;
    }
    _replay.actions.push_back(place);
    *entry = nullptr;
    _outcome->placed.push_back(piece);
    return true;
  }

  // Releases the ball up to `maxReleases` times (0: as the level's limits allow) and judges
  // the end against the level's limits.
  void Release(int maxReleases) {
    _game.Frames(kSettleFrames);
    GameManager& game = *_game.controller;
    std::optional<ReplayResult> goal;
    int hits = 0;
    rx::Disposable goalSeen;
    if (di::SignalBus* bus = _actor.Bus())
      goalSeen = bus->GetStream<LevelCompleted>().AsObservable().Subscribe([&] {
        if (!goal) goal = ReplayResult{true, game.Tries(), game.TimePassed(), _actor.Tick()};
      });
    rx::Disposable lost = game.OnObstacleHit().Subscribe([&] { ++hits; });

    const int maxTries = game.levelSettings.MaxTries;
    const float maxDuration = game.levelSettings.MaxDuration;
    const int releases = maxReleases > 0 ? std::min(maxReleases, maxTries) : maxTries;
    const int perTryFrames = static_cast<int>(std::ceil((game.maxGameDuration + 2.0f) * kFramesPerSecond));
    int framesLeft = static_cast<int>(std::ceil(maxDuration * kFramesPerSecond));
    for (int attempt = 1; attempt <= releases && !goal && framesLeft > 0; ++attempt) {
      Act({.action = EReplayAction::TapBall});
      int hitsBefore = hits;
      for (int f = 0; f < perTryFrames && framesLeft > 0 && !goal && hits == hitsBefore; ++f, --framesLeft)
        _game.session->StepFrame();
      if (!goal && hits > hitsBefore) {
        _game.Frames(kRespawnFrames);
        framesLeft -= kRespawnFrames;
      }
    }
    _replay.result = goal ? *goal : ReplayResult{false, game.Tries(), game.TimePassed(), _actor.Tick()};
    goalSeen.Dispose();
    lost.Dispose();
    _outcome->tries = _replay.result->tries;
    _outcome->time = _replay.result->time;
    if (!goal) {
      _outcome->why = "the goal is not reached in " + std::to_string(releases) + " tries within " +
                      Number(maxDuration) + " s";
    } else if (_outcome->tries > maxTries || _outcome->time > maxDuration) {
      _outcome->why = "the goal is reached only at try " + std::to_string(_outcome->tries) + " after " +
                      Number(_outcome->time) + " s";
    } else {
      _outcome->reached = true;
    }
  }

  void Keep(const std::string& file) {
    if (file.empty()) return;
    if (ReplayFile::Save(_replay, file, &_outcome->replayError)) _outcome->replayPath = file;
  }

  /// Where this run's outcome goes.
  void Report(JobOutcome& out) { _outcome = &out; }

  static std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
  }

 private:
  void Act(ReplayAction action) {
    action.tick = action.liftedAt = _actor.Tick();
    _actor.Perform(action);
    _replay.actions.push_back(action);
  }

  Game& _game;
  ReplayActor _actor;
  Replay _replay;
  std::vector<DraggableUIItem*> _entries;
  JobOutcome* _outcome = nullptr;
};

// Draws numbers the same way on every standard library, so a seed means the same drops
// everywhere.
class Draws {
 public:
  explicit Draws(std::uint32_t seed) : _engine(seed) {}
  float Between(float low, float high) {
    return low + (high - low) * static_cast<float>(_engine() >> 8) / static_cast<float>(1u << 24);
  }
  int Below(int n) { return static_cast<int>(_engine() % static_cast<std::uint32_t>(n)); }

 private:
  std::mt19937 _engine;
};

void Play(Player& player, const CheckJob& job, JobOutcome& out) {
  for (const PiecePlacement& piece : job.pieces)
    if (!player.Put(piece)) {
      if (!out.refused) return;
      out.done = true;
      player.Keep(job.replayFile);
      return;
    }
  player.Release(job.maxReleases);
  out.done = true;
  player.Keep(job.replayFile);
}

void RandomDrops(Player& player, const CheckJob& job, JobOutcome& out) {
  Draws draws(job.seed);
  const DropArea& area = job.area;
  // Each of the tray's pieces goes down two times in three, and at least one does: a skip often
  // needs one piece alone, with the others left in the tray.
  std::vector<PiecePlacement> chosen;
  for (const PiecePlacement& kind : job.pieces)
    if (draws.Below(3) != 0) chosen.push_back(kind);
  if (chosen.empty() && !job.pieces.empty())
    chosen.push_back(job.pieces[draws.Below(static_cast<int>(job.pieces.size()))]);
  for (const PiecePlacement& kind : chosen) {
    for (int attempt = 0; attempt < kDropAttempts; ++attempt) {
      PiecePlacement piece{kind.kind, {}, kRotationStep * static_cast<float>(draws.Below(24) - 12)};
      // Half of the drops land within reach of the ball's start, where a piece beside the
      // launch platform can shoot the ball off at once.
      if (draws.Below(2) == 0) {
        piece.position = {draws.Between(area.ballStart.x - 2.0f, area.ballStart.x + 2.0f),
                          draws.Between(area.ballStart.y - 2.5f, area.ballStart.y + 0.8f)};
      } else {
        piece.position = {draws.Between(area.boardMin.x, area.boardMax.x),
                          draws.Between(area.boardMin.y, area.boardMax.y)};
      }
      out.refused = false;
      if (player.Put(piece)) break;
      if (!out.refused) return;
    }
  }
  out.refused = false;
  out.why.clear();
  player.Release(job.maxReleases);
  out.done = true;
}

void Clearance(Game& game, const CheckJob& job, JobOutcome& out) {
  auto* context = game.scene->GetSystem<di::Context>();
  DraggableSpawner* spawner = context ? context->TryResolve<DraggableSpawner>() : nullptr;
  if (!spawner || job.pieces.empty()) {
    out.why = "the level has no piece spawner";
    return;
  }
  const PiecePlacement& place = job.pieces.front();
  DraggableItem& item = spawner->SpawnDraggable(place.kind);
  // Held as the tray hands it out: the first entry of its kind is the one a solution carries it
  // from, and it may hand it out mirrored or scaled.
  DraggableUIItem* entry = nullptr;
  ForEachBoardEntry(*game.scene, [&](DraggableUIItem& e) {
    if (!entry && e._draggableType == place.kind) entry = &e;
  });
  if (entry) entry->DressPiece(item);
  item.GetTransform().SetRotation(place.rotation);
  // A piece feels what it overlaps only while held, as on the way to a drop.
  item.EnableItem(true);
  item.EnableItem(false);
  for (Vec2 offset : ClearanceOffsets()) {
    item.GetTransform().SetPosition(place.position + offset);
    game.Frames(kSettleFrames);
    out.overlaps.push_back(item.OverlapsItem());
  }
  out.done = true;
}

nlohmann::json ToJson(const PiecePlacement& p) {
  return {static_cast<int>(p.kind), p.position.x, p.position.y, p.rotation};
}
PiecePlacement PlacementFrom(const nlohmann::json& j) {
  return {static_cast<EDraggableType>(j.at(0).get<int>()),
          {j.at(1).get<float>(), j.at(2).get<float>()},
          j.at(3).get<float>()};
}
nlohmann::json ToJson(const std::vector<PiecePlacement>& pieces) {
  nlohmann::json list = nlohmann::json::array();
  for (const PiecePlacement& p : pieces) list.push_back(ToJson(p));
  return list;
}
std::vector<PiecePlacement> PlacementsFrom(const nlohmann::json& j) {
  std::vector<PiecePlacement> pieces;
  for (const nlohmann::json& p : j) pieces.push_back(PlacementFrom(p));
  return pieces;
}

}  // namespace

std::vector<Vec2> ClearanceOffsets() {
  std::vector<Vec2> offsets{{0, 0}};
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * 3.14159265f / 4.0f;
    offsets.push_back({kFingerError * std::cos(a), kFingerError * std::sin(a)});
  }
  return offsets;
}

// A level loaded in a fresh game, its pieces' carrier attached, at the frame where pieces go
// down. What every job starts from.
class LevelStart {
 public:
  LevelStart(const std::string& level, const ScreenShape& screen, const SessionFactory& make)
      : _level(level) {
    CapturedLog log;
    if (_game.Load(level, screen, make, _failure) && Attach()) {
      _game.Frames(kReleaseFrame);
      _ready = true;
    }
    for (const CapturedLog::Line& line : log.Lines())
      if (line.level == LogLevel::Error) _errors.push_back(line.text);
  }

  /// Does one job here; the start is used up by it.
  JobOutcome Run(const CheckJob& job) {
    JobOutcome out;
    out.gameErrors = _errors;
    if (!_ready) {
      out.why = _failure.why;
      out.facts.missing = _failure.facts.missing;
      if (job.kind == CheckJob::EKind::Inspect) out.facts.error = out.why;
      return out;
    }
    CapturedLog log;
    _player->Report(out);
    switch (job.kind) {
      case CheckJob::EKind::Inspect:
        Inspect(_game, out);
        break;
      case CheckJob::EKind::Play:
        Play(*_player, job, out);
        break;
      case CheckJob::EKind::RandomDrops:
        RandomDrops(*_player, job, out);
        break;
      case CheckJob::EKind::Clearance:
        Clearance(_game, job, out);
        break;
    }
    for (const CapturedLog::Line& line : log.Lines())
      if (line.level == LogLevel::Error) out.gameErrors.push_back(line.text);
    return out;
  }

 private:
  bool Attach() {
    _player = std::make_unique<Player>(_game);
    return _player->Attach(_failure.why);
  }

  std::string _level;
  Game _game;
  std::unique_ptr<Player> _player;
  JobOutcome _failure;
  std::vector<std::string> _errors;
  bool _ready = false;
};

LevelStarts::LevelStarts(SessionFactory makeSession) : _makeSession(std::move(makeSession)) {}
LevelStarts::~LevelStarts() = default;

void LevelStarts::Prepare(const std::string& level, const ScreenShape& screen) {
  _start.reset();
  _start = std::make_unique<LevelStart>(level, screen, _makeSession);
  _used = false;
}

JobOutcome LevelStarts::RunPrepared(const CheckJob& job) {
  if (!_start || _used) Prepare(job.level, job.screen);
  _used = true;
  // Not let go here: in a copied process the start's data folder is the prepared game's, which
  // the copies after this one still use.
  return _start->Run(job);
}

void LevelStarts::Release() {
  _start.reset();
  _used = false;
}

JobOutcome RunJob(const CheckJob& job, const SessionFactory& makeSession) {
  LevelStarts starts(makeSession);
  return starts.RunPrepared(job);
}

std::string EncodeOutcome(const JobOutcome& o) {
  const LevelFacts& f = o.facts;
  nlohmann::json tray = nlohmann::json::array();
  for (const TrayEntryFacts& e : f.tray) tray.push_back({e.path, static_cast<int>(e.kind), e.decoy});
  nlohmann::json lesson = nlohmann::json::array();
  for (EDraggableType k : f.lessonKinds) lesson.push_back(static_cast<int>(k));
  nlohmann::json facts = {{"error", f.error},
                          {"missing", f.missing},
                          {"hints", ToJson(f.hints)},
                          {"exactAngle", f.exactAngle},
                          {"second", ToJson(f.secondSolution)},
                          {"tray", tray},
                          {"lesson", lesson},
                          {"maxTries", f.maxTries},
                          {"maxDuration", f.maxDuration},
                          {"inBuildOrder", f.inBuildOrder},
                          {"ballStart", {f.ballStart.x, f.ballStart.y}},
                          {"notes", f.notes}};
  nlohmann::json j = {{"done", o.done},
                      {"refused", o.refused},
                      {"reached", o.reached},
                      {"tries", o.tries},
                      {"time", o.time},
                      {"why", o.why},
                      {"placed", ToJson(o.placed)},
                      {"overlaps", o.overlaps},
                      {"facts", facts},
                      {"replayPath", o.replayPath},
                      {"replayError", o.replayError},
                      {"gameErrors", o.gameErrors}};
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

JobOutcome DecodeOutcome(const std::string& text) {
  JobOutcome o;
  try {
    nlohmann::json j = nlohmann::json::parse(text);
    o.done = j.at("done");
    o.refused = j.at("refused");
    o.reached = j.at("reached");
    o.tries = j.at("tries");
    o.time = j.at("time");
    o.why = j.at("why");
    o.placed = PlacementsFrom(j.at("placed"));
    o.overlaps = j.at("overlaps").get<std::vector<bool>>();
    o.replayPath = j.at("replayPath");
    o.replayError = j.at("replayError");
    o.gameErrors = j.at("gameErrors").get<std::vector<std::string>>();
    const nlohmann::json& f = j.at("facts");
    o.facts.error = f.at("error");
    o.facts.missing = f.at("missing");
    o.facts.hints = PlacementsFrom(f.at("hints"));
    o.facts.exactAngle = f.at("exactAngle").get<std::vector<bool>>();
    o.facts.secondSolution = PlacementsFrom(f.at("second"));
    for (const nlohmann::json& e : f.at("tray"))
      o.facts.tray.push_back(
          {e.at(0).get<std::string>(), static_cast<EDraggableType>(e.at(1).get<int>()), e.at(2).get<bool>()});
    for (const nlohmann::json& k : f.at("lesson"))
      o.facts.lessonKinds.push_back(static_cast<EDraggableType>(k.get<int>()));
    o.facts.maxTries = f.at("maxTries");
    o.facts.maxDuration = f.at("maxDuration");
    o.facts.inBuildOrder = f.at("inBuildOrder");
    o.facts.ballStart = {f.at("ballStart").at(0).get<float>(), f.at("ballStart").at(1).get<float>()};
    o.facts.notes = f.at("notes").get<std::vector<std::string>>();
  } catch (const std::exception& e) {
    o = JobOutcome{};
    o.why = std::string("the worker's answer could not be read: ") + e.what();
  }
  return o;
}

}  // namespace bw
