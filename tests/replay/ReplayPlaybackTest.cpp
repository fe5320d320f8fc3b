/*
 * Records visits to a small level and plays them back, expecting the same outcome down to the last
 * bit. Level owns a running game and keeps a track of the ball by step number, while Player drives
 * that game with scripted touches that pass through the input system. The first test loads the
 * file the recorder wrote into a second game and compares tracks, result and the piece's final
 * place. The second follows the file over several visits to see when it is written, kept or
 * replaced.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "level-play/GameManager.h"
#include "level-play/LevelHarness.h"
#include "level-play/Signals.h"
#include "pieces/DraggableItem.h"
#include "pieces/DraggableUIItem.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/input/ScriptedPointer.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"

namespace bw::test {
namespace {

constexpr float kTrayY = -6.75f;
// The world point where drags out of the tray begin. It has to match the entry in kLevel, which
// sits at the middle of the tray with anchoredPosition [0, 0].
const Vec2 kEntry{0.0f, kTrayY};
// Distance in world units between the finger and the piece's centre while Turn circles it.
constexpr float kTurnRadius = 0.8f;

// The ball drops from its platform; a rectangle at (0.6, 3.6) turned down to the right rolls it
// into the goal, anywhere else it falls onto the floor and the run is lost. One rectangle waits
// in the tray.
const std::string kLevel = R"({"objects": [
  {"name": "Shell", "prefab": "LevelShell", "overrides": {
    "GameManager": {"components": {"GameManager": {"levelSettings": {"MaxTries": 3, "MaxDuration": 60},
                                                   "maxGameDuration": 8}}},
    "Canvas/Tray/Entries": {"children": [
      {"name": "Rect", "prefab": "TrayItem", "components": {
        "RectTransform": {"anchoredPosition": [0, 0]}, "DraggableUIItem": {"_draggableType": "Rect"}}}]}}},
  {"name": "Goal", "prefab": "Goal", "position": [3.2, 1.6]},
  {"name": "Floor", "position": [0, -4.5], "components": {
    "BoxCollider2D": {"size": [14, 0.4], "isTrigger": true}, "Obstacle": {}}},
  {"name": "Block", "position": [-2.5, -2], "components": {"BoxCollider2D": {"size": [1, 1]}}}
]})";

// One frame's look at the run: the step it ended on and where the ball was.
using Track = std::map<long, Vec2>;

// The whole game on that level; `Step` notes where the ball is after every frame.
class Level {
 public:
  // The level's text is registered before any load, so a later request for scene "7" finds it
  // under this path.
  Level() { level.app->Loader().AddFile("scenes/7.json", kLevel); }
  // The input system still refers to the pointer, and members are destroyed after this body has
  // run, so the source has to be taken out here first.
  ~Level() {
    if (pointer) level.app->Input().RemoveSource(*pointer);
  }
  bool Load() {
    if (!level.app->LoadScene("7")) return false;
    Attach();
    return true;
  }
  // Binds this object to the scene now active. It has to run after each load of the level, also
  // when StartReplay did the loading, because the game manager belongs to the scene. The old
  // pointer is removed from the input system before the assignment destroys it.
  void Attach() {
    level.game = Find("Shell/GameManager")->GetComponent<GameManager>();
    if (pointer) level.app->Input().RemoveSource(*pointer);
    pointer = std::make_unique<ScriptedPointer>(level.app->Input().View());
    level.app->Input().AddSource(*pointer);
  }

  // The step number comes from a callback because a recording and a playback count their steps in
  // different objects, the recorder and the replay player. It is asked after the frame has run. If
  // two frames end on one step, the later position replaces the earlier.
  void Frames(int n, const std::function<long()>& tick) {
    for (int i = 0; i < n; ++i) {
      level.app->StepFrame();
      GameObject* ball = level.Ball();
      // NaN marks a step without a ball, so the step still appears in the track.
      track[tick()] = ball ? ball->GetTransform().Position() : Vec2{NAN, NAN};
    }
  }

  GameObject* Find(const std::string& path) const { return level.app->GetEngine().ActiveScene()->Find(path); }
  di::SignalBus& Bus() const {
    return level.app->GetEngine().ActiveScene()->GetSystem<di::Context>()->Resolve<di::SignalBus>();
  }
  // The input system's frame number, which is the clock scripted touches are timed by. It is not
  // the recorder's step count.
  long Now() const { return level.app->Input().Frame(); }
  Vec2 Screen(Vec2 world) const { return level.app->Input().WorldToScreen(world); }

  LevelHarness level;
  std::unique_ptr<ScriptedPointer> pointer;
  Track track;
};

// The player: fingers pushed through the input system, frame by frame.
class Player {
 public:
  explicit Player(Level& on) : _on(on) {}
  // Looked up on each call, so no pointer to a component is held across a change of scene.
  ReplayRecorder& Recorder() const {
    return *_on.Find("Shell/ReplayRecorder")->GetComponent<ReplayRecorder>();
  }
  void Frames(int n) {
    _on.Frames(n, [this] { return Recorder().Tick(); });
  }
  // Queues the press and all moves ahead with their frame numbers, then runs the frames that
  // deliver them. With the default 12 moves, move 3 is a quarter of the way and falls on frame
  // start + 3. The finger then rests at the target before it is raised, and 3 more frames let the
  // release take effect: 12 + 3 + 3 = 18 frames in all.
  void Drag(Vec2 from, Vec2 to, int frames = 12) {
    long start = _on.Now();
    _on.pointer->Down(_on.Screen(from), start);
    for (int i = 1; i <= frames; ++i)
      _on.pointer->Move(_on.Screen(from + (to - from) * (float(i) / frames)), start + i);
    Frames(frames + 3);
    _on.pointer->Up(_on.Screen(to), _on.Now());
    Frames(3);
  }
  void Tap(Vec2 at) {
    _on.pointer->TapWorld(at, _on.Now(), 2);
    Frames(6);
  }
  // One finger circling `center` from one angle to another, in small moves.
  void Turn(Vec2 center, float fromDegrees, float toDegrees) {
    // Degrees run counter-clockwise from the right, so 90 lies straight above the centre, at an
    // offset of (0, 0.8).
    auto onCircle = [&](float degrees) {
      float r = degrees * 3.14159265f / 180.0f;
      return center + Vec2{std::cos(r), std::sin(r)} * kTurnRadius;
    };
    _on.pointer->Down(_on.Screen(onCircle(fromDegrees)), _on.Now());
    Frames(2);
    // From 90 to 55 each of the 8 moves covers 4.375 degrees, so the first goes to 85.625. Each
    // move gets two frames before the next is sent.
    for (int i = 1; i <= 8; ++i) {
      _on.pointer->Move(_on.Screen(onCircle(fromDegrees + (toDegrees - fromDegrees) * i / 8.0f)), _on.Now());
      Frames(2);
    }
    _on.pointer->Up(_on.Screen(onCircle(toDegrees)), _on.Now());
    Frames(2);
  }

 private:
  Level& _on;
};

// Compares the steps both tracks contain and skips the rest, since some frames are run without
// being tracked. The comparison is exact on purpose: a tiny difference in the physics would grow
// with time.
void ExpectSameTrack(const Track& recorded, const Track& played) {
  int compared = 0;
  for (const auto& [tick, at] : recorded) {
    auto it = played.find(tick);
    if (it == played.end()) continue;
    ++compared;
    // NaN is unequal even to itself, so a missing ball needs its own check. The reverse case, a
    // ball recorded but none played, fails at the equality below.
    if (std::isnan(at.x)) {
      EXPECT_TRUE(std::isnan(it->second.x)) << "step " << tick << ": no ball when recorded";
      continue;
    }
    ASSERT_EQ(it->second.x, at.x) << "step " << tick;
    ASSERT_EQ(it->second.y, at.y) << "step " << tick;
  }
  // Without this, two tracks that share no step would pass.
  EXPECT_GT(compared, 300) << "the runs overlap step for step";
}

TEST(Replay, AVisitRecordedWithFingersPlaysBackToTheSameEndStepForStep) {
  Level recording;
  ASSERT_TRUE(recording.Load());
  Player player(recording);
  player.Frames(5);
  // Out of the tray onto an empty spot; the first run misses.
  player.Drag(kEntry, {-1.5f, -0.6f});
  auto* entry = recording.Find("Shell/Canvas/Tray/Entries/Rect")->GetComponent<DraggableUIItem>();
  ASSERT_FALSE(entry->ItemAvailable()) << "the piece lies on the board";
  DraggableItem& piece = *entry->SpawnedItem();
  player.Tap(recording.level.Ball()->GetTransform().Position());
  // This runs frames through the harness and not through Level, so the end of the first run is
  // missing from the recorded track.
  ASSERT_TRUE(recording.level.FramesUntil([&] { return recording.level.game->Tries() == 2; }, 300));
  player.Frames(40);
  // Onto the ramp's place, then turned down to the right on the handle.
  Vec2 lying = piece.GetTransform().Position();
  // The carried piece rides kDragLift above the finger, so the finger stops that much below 3.6
  // for the piece to lie at (0.6, 3.6).
  player.Drag(lying, Vec2{0.6f, 3.6f - DraggableItem::kDragLift});
  player.Tap(piece.GetTransform().Position());
  player.Frames(20);
  player.Turn(piece.GetTransform().Position(), 90, 55);
  player.Tap({-3.0f, -3.0f});
  player.Frames(20);
  // The finger turned 35 degrees clockwise, but the piece rests at -30: it turns in steps of 15,
  // and the last 5 degrees do not make another one.
  EXPECT_NEAR(piece.GetTransform().Rotation(), -30.0f, 1e-3f) << "two steps clockwise";
  // The second run, with a pause on the way.
  player.Tap(recording.level.Ball()->GetTransform().Position());
  player.Frames(20);
  // The same signal pauses and resumes, so it is fired twice and must show up as two Pause
  // actions.
  recording.Bus().Fire(PauseGame{});
  player.Frames(30);
  recording.Bus().Fire(PauseGame{});
  bool reached = false;
  auto goal = recording.Bus().GetStream<LevelCompleted>().AsObservable().Subscribe([&] { reached = true; });
  // One frame at a time, so that tries and time are read on the frame that reached the goal. The
  // limit of 600 keeps a missed goal from hanging the test.
  for (int i = 0; i < 600 && !reached; ++i) player.Frames(1);
  ASSERT_TRUE(reached) << "the recorded visit solves the level";
  const int tries = recording.level.game->Tries();
  const float time = recording.level.game->TimePassed();
  player.Frames(40);

  std::string error;
  // The level is still open here, so the file must have been written on reaching the goal.
  auto replay = ReplayFile::Load(player.Recorder().FilePath(), &error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->level, "7");
  std::vector<EReplayAction> kinds;
  for (const ReplayAction& a : replay->actions) kinds.push_back(a.action);
  // The taps on the piece and on the empty board are missing from this list: they change nothing
  // on the board and are not recorded.
  EXPECT_EQ(kinds, (std::vector<EReplayAction>{
                       EReplayAction::Place, EReplayAction::TapBall, EReplayAction::Move, EReplayAction::Turn,
                       EReplayAction::TapBall, EReplayAction::Pause, EReplayAction::Pause}));
  EXPECT_EQ(replay->actions[0].entry, "Shell/Canvas/Tray/Entries/Rect");
  ASSERT_TRUE(replay->result);
  EXPECT_TRUE(replay->result->completed);
  EXPECT_EQ(replay->result->tries, tries);
  EXPECT_EQ(replay->result->time, time);

  Level playback;
  ASSERT_TRUE(playback.level.app->StartReplay(*replay, "7.json"));
  // StartReplay loaded the scene without going through Load, so the game manager has to be looked
  // up here.
  playback.Attach();
  ReplayPlayer& played = *playback.level.app->Replaying();
  for (int i = 0; i < 2000 && !playback.level.app->ReplayFinished(); ++i)
    playback.Frames(1, [&] { return played.Tick(); });
  ASSERT_TRUE(played.Completed()) << played.Describe();
  EXPECT_EQ(played.Outcome().tries, tries);
  EXPECT_EQ(played.Outcome().time, time);
  EXPECT_EQ(played.Outcome(), *replay->result);
  EXPECT_NE(played.Describe().find("as recorded"), std::string::npos) << played.Describe();
  ExpectSameTrack(recording.track, playback.track);

  auto* playedEntry = playback.Find("Shell/Canvas/Tray/Entries/Rect")->GetComponent<DraggableUIItem>();
  EXPECT_FALSE(playedEntry->ItemAvailable()) << "the tray entry is spent as in play";
  DraggableItem& playedPiece = *playedEntry->SpawnedItem();
  // The recording's game is still alive, so its piece can be compared directly, and exactly, with
  // the played one.
  EXPECT_EQ(playedPiece.GetTransform().Position(), piece.GetTransform().Position());
  EXPECT_EQ(playedPiece.GetTransform().Rotation(), piece.GetTransform().Rotation());
  EXPECT_FALSE(playback.level.game->Paused());
  EXPECT_TRUE(playback.Find("Shell/ReplayRecorder")->GetComponent<ReplayRecorder>()->Suspended())
      << "watching a replay records nothing";
}

TEST(ReplayRecorder, TheNewestVisitReplacesTheOldOneWhenTheLevelIsLeftButAnIdleVisitDoesNot) {
  Level level;
  // The overlap notice, once explained, would cover the board for the next drop.
  level.level.app->Devices().Prefs().SetInt("OverlapPanelShown", 1);
  ASSERT_TRUE(level.Load());
  Player player(level);
  std::filesystem::path file = player.Recorder().FilePath();
  EXPECT_EQ(file, level.level.Folder() / "replays" / "7.json");
  player.Frames(5);
  // Onto the block first: the piece goes back to the tray; then onto a free place.
  player.Drag(kEntry, {-2.5f, -2.6f});
  auto* entry = level.Find("Shell/Canvas/Tray/Entries/Rect")->GetComponent<DraggableUIItem>();
  ASSERT_TRUE(entry->ItemAvailable()) << "refused";
  player.Drag(kEntry, {1.5f, -1.0f});
  ASSERT_FALSE(entry->ItemAvailable());
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before the goal or the end of the visit";

  // Leaving for another scene ends the visit, and that writes the file although the goal was never
  // reached.
  ASSERT_TRUE(level.level.app->LoadScene("Home"));
  std::string error;
  auto first = ReplayFile::Load(file, &error);
  ASSERT_TRUE(first) << error;
  // The refused drop counts as an action too. Playback must repeat it to go through the same
  // states.
  ASSERT_EQ(first->actions.size(), 2u) << "both drops from the tray";
  EXPECT_EQ(first->actions[0].action, EReplayAction::Place);
  EXPECT_EQ(first->actions[1].action, EReplayAction::Place);
  EXPECT_LT(first->actions[0].liftedAt, first->actions[0].tick);
  EXPECT_FALSE(first->actions[0].path.empty()) << "the carry is kept step by step";
  ASSERT_TRUE(first->result);
  EXPECT_FALSE(first->result->completed);

  // The refused drop is refused again when played back, and the second one lies where it lay.
  {
    Level playback;
    ASSERT_TRUE(playback.level.app->StartReplay(*first));
    playback.Attach();
    for (int i = 0; i < 400 && !playback.level.app->Replaying()->ActionsDone(); ++i)
      playback.level.app->StepFrame();
    auto* played = playback.Find("Shell/Canvas/Tray/Entries/Rect")->GetComponent<DraggableUIItem>();
    ASSERT_FALSE(played->ItemAvailable());
    // The recorded position is where the piece came to lie, not where the finger was, so it can be
    // compared with the piece itself.
    EXPECT_EQ(played->SpawnedItem()->GetTransform().Position(), first->actions[1].position);
  }

  // A visit with nothing done leaves the last replay; the next one with a tap replaces it.
  ASSERT_TRUE(level.Load());
  level.level.Frames(30);
  ASSERT_TRUE(level.level.app->LoadScene("Home"));
  // Both sides are optionals, so a deleted file would fail here just as a changed one would.
  EXPECT_EQ(ReplayFile::Load(file), first);
  ASSERT_TRUE(level.Load());
  level.level.Frames(30);
  // Started by a direct call and not by a finger, yet it is recorded as a TapBall.
  level.level.game->StartGame();
  level.level.Frames(10);
  ASSERT_TRUE(level.level.app->LoadScene("Home"));
  auto second = ReplayFile::Load(file, &error);
  ASSERT_TRUE(second) << error;
  // One action, not three: the new visit replaces the stored actions and does not add to them.
  ASSERT_EQ(second->actions.size(), 1u);
  EXPECT_EQ(second->actions[0].action, EReplayAction::TapBall);
  // Steps count from the loading of the level, and 30 frames ran before the start.
  EXPECT_EQ(second->actions[0].tick, 30);
}

}  // namespace
}  // namespace bw::test
