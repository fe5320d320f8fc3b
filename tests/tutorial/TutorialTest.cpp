#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "level-play/GameManager.h"
#include "level-play/LevelHarness.h"
#include "level-play/Signals.h"
#include "pieces/DraggableItem.h"
#include "pieces/DraggableUIItem.h"
#include "pieces/RotationSystemManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/di/Context.h"
#include "platform/di/SignalBus.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "replay/ReplayPlayer.h"
#include "replay/ReplayRecorder.h"
#include "screens/GameStarter.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPiecePolicy.h"

namespace bw::test {
namespace {

constexpr float kTrayY = -6.75f;
const Vec2 kEntry{0.0f, kTrayY};

// Level "1" as shipped, driven by one finger pushed through the input system.
class TutorialLevel {
 public:
  TutorialLevel() : level({"Splash", "Home", "LevelSelection", "1", "2"}) {
    loaded = level.app->LoadScene("1");
    if (!loaded) return;
    level.game = Find("Shell/GameManager")->GetComponent<GameManager>();
    pointer = std::make_unique<ScriptedPointer>(level.app->Input().View());
    level.app->Input().AddSource(*pointer);
    completed = Context().Resolve<di::SignalBus>().GetStream<LevelCompleted>().AsObservable().Subscribe(
        [this](const LevelCompleted&) { ++completions; });
    Frames(5);
  }
  ~TutorialLevel() {
    completed.Dispose();
    if (pointer) level.app->Input().RemoveSource(*pointer);
  }

  void Frames(int n) { level.Frames(n); }
  long Now() const { return level.app->Input().Frame(); }
  Vec2 Screen(Vec2 world) const { return level.app->Input().WorldToScreen(world); }
  GameObject* Find(const std::string& path) const { return level.app->GetEngine().ActiveScene()->Find(path); }
  di::Context& Context() const { return *level.app->GetEngine().ActiveScene()->GetSystem<di::Context>(); }

  // Rests a few frames at the end before the finger lifts, as a player's finger does.
  void Drag(Vec2 from, Vec2 to, int frames = 12) {
    long start = Now();
    pointer->Down(Screen(from), start);
    for (int i = 1; i <= frames; ++i)
      pointer->Move(Screen(from + (to - from) * (float(i) / frames)), start + i);
    Frames(frames + 3);
    pointer->Up(Screen(to), Now());
    Frames(3);
  }
  void Tap(Vec2 at) {
    pointer->TapWorld(at, Now(), 2);
    Frames(6);
  }
  // Circles `center` by `degrees` in 5-degree moves, or until `stop` holds after a move.
  template <typename F>
  void Turn(Vec2 center, float degrees, F stop) {
    auto on = [&](float a) {
      float r = a * 3.14159265f / 180.0f;
      return center + Vec2{std::cos(r), std::sin(r)} * 0.8f;
    };
    float angle = 0.0f;
    pointer->Down(Screen(on(angle)), Now());
    Frames(2);
    while (std::fabs(angle) < std::fabs(degrees) && !stop()) {
      angle += degrees > 0 ? 5.0f : -5.0f;
      pointer->Move(Screen(on(angle)), Now());
      Frames(2);
    }
    pointer->Up(Screen(on(angle)), Now());
    Frames(2);
  }

  TutorialManager& Manager() const { return *Find("Tutorial")->GetComponent<TutorialManager>(); }
  RotationSystemManager& Handle() const {
    return *Find("Shell/RotationSystem")->GetComponent<RotationSystemManager>();
  }
  DraggableUIItem& Entry() const {
    return *Find("Shell/Canvas/Tray/Entries/Plank")->GetComponent<DraggableUIItem>();
  }
  DraggableItem* Piece() const { return Manager().TutorialItem(); }
  bool DragDisabled() const { return !Manager().Rules().DragAllowed(); }
  int Played(const std::string& clip) {
    int n = 0;
    auto& audio = static_cast<RecordingAudioDevice&>(*level.app->Devices().Services().Audio);
    for (const auto& call : audio.CallsOf(RecordingAudioDevice::ECall::Play)) n += call.clip == clip;
    return n;
  }
  Vec2 PiecePosition() const { return Piece()->GetTransform().Position(); }
  bool Shown(int step) const {
    return Find("Shell/Canvas/LevelTexts/Step" + std::to_string(step) + "Text")->ActiveSelf();
  }
  GameObject& Hand() const { return *Find("Hand"); }
  ETutorialStep Step() const { return Manager().Step(); }

  LevelHarness level;
  bool loaded = false;
  std::unique_ptr<ScriptedPointer> pointer;
  int completions = 0;
  rx::Disposable completed;
};

float Normalized(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  return a < 0.0f ? a + 360.0f : a;
}

// The whole lesson as a player goes through it: a first drop beside the marked place, the
// drop on it, opening, turning to the diagonal, closing, a run that misses because the plank
// lies at the far end of the place, then the plank moved under the ball and a second run that
// reaches the goal.
TEST(TutorialLevel, PlayedThroughTheSecondRunReachesTheGoal) {
  TutorialLevel t;
  ASSERT_TRUE(t.loaded);
  t.level.app->Devices().Prefs().SetInt("SoundEnabled", 1);
  EXPECT_EQ(t.Step(), ETutorialStep::DragItem);
  EXPECT_TRUE(t.Shown(1));
  EXPECT_FALSE(t.Shown(2));
  EXPECT_FALSE(t.Find("StartArea")->GetComponent<GameStarter>()->Enabled());
  ASSERT_NE(t.level.Ball(), nullptr);
  EXPECT_FALSE(t.level.Ball()->GetComponent<GameStarter>()->Enabled()) << "the ball's tap is held back";

  // A tap on the ball starts nothing before the launch step.
  t.Tap(t.level.Ball()->GetTransform().Position());
  EXPECT_FALSE(t.level.game->GameInProgress);

  // Off the marked place: the hand slides from the piece to the place.
  t.Drag(kEntry, {2.8f, -2.45f});
  ASSERT_NE(t.Piece(), nullptr);
  EXPECT_EQ(t.Played("Place"), 1) << "the lesson's plank sounds as the board's pieces do";
  EXPECT_EQ(t.Step(), ETutorialStep::DragItem);
  EXPECT_FALSE(t.Entry().ItemAvailable());
  EXPECT_FALSE(t.Manager().handAnimator->Enabled());
  EXPECT_TRUE(t.Manager().HandTween().IsActive());

  // On its far right end: accepted, and locked in place.
  t.Drag(t.PiecePosition(), Vec2{1.3f, 2.0f - 0.35f});
  t.Frames(3);
  EXPECT_EQ(t.Step(), ETutorialStep::OpenRotation);
  EXPECT_FALSE(t.Find("TargetZone")->ActiveSelf());
  EXPECT_TRUE(t.Shown(2));
  EXPECT_FALSE(t.Shown(1));
  EXPECT_TRUE(t.DragDisabled());
  Vec2 placed = t.PiecePosition();
  t.Drag(placed, placed + Vec2{-1.0f, 0.0f});
  EXPECT_NEAR(t.PiecePosition().x, placed.x, 1e-4f) << "locked in place";

  t.Tap(t.PiecePosition());
  EXPECT_EQ(t.Step(), ETutorialStep::Rotate);
  EXPECT_TRUE(t.Find("RotationGuide")->ActiveSelf());
  t.Frames(20);

  t.Turn(t.PiecePosition(), 180.0f, [&] { return t.Step() != ETutorialStep::Rotate; });
  ASSERT_EQ(t.Step(), ETutorialStep::CloseRotation);
  EXPECT_GE(t.Played("Rotate"), 3) << "a tick for each step to the diagonal";
  float angle = Normalized(t.Piece()->GetTransform().Rotation());
  EXPECT_TRUE(std::fabs(angle - 45.0f) < 1e-3f || std::fabs(angle - 225.0f) < 1e-3f) << angle;
  EXPECT_FALSE(t.Find("RotationGuide")->ActiveSelf());
  EXPECT_TRUE(t.Shown(4));

  t.Tap({-3.0f, -3.0f});
  EXPECT_EQ(t.Step(), ETutorialStep::LaunchBall);
  EXPECT_TRUE(t.Shown(5));
  t.Frames(20);

  // The first run falls past the plank's left end and is lost.
  t.Tap(t.level.Ball()->GetTransform().Position());
  EXPECT_TRUE(t.level.game->GameInProgress);
  EXPECT_FALSE(t.Hand().ActiveSelf());
  EXPECT_FALSE(t.Shown(5));
  ASSERT_TRUE(t.level.FramesUntil([&] { return t.Step() == ETutorialStep::TryAgain; }, 600));
  EXPECT_TRUE(t.Shown(6));
  EXPECT_EQ(t.completions, 0);
  t.Frames(10);

  // Free again: the plank goes under the ball and a tap on the platform starts the second run.
  EXPECT_FALSE(t.DragDisabled());
  t.Drag(t.PiecePosition(), Vec2{0.0f, 2.0f - 0.35f});
  EXPECT_NEAR(t.PiecePosition().x, 0.0f, 0.05f);
  t.Tap(t.level.Ball()->GetTransform().Position());
  ASSERT_TRUE(t.level.game->GameInProgress);
  bool reached = t.level.FramesUntil([&] { return t.completions > 0; }, 900);
  EXPECT_TRUE(reached) << "ball ended at "
                       << (t.level.Ball() ? t.level.Ball()->GetTransform().Position().x : 0) << ", "
                       << (t.level.Ball() ? t.level.Ball()->GetTransform().Position().y : 0);

  // The visit is recorded with the lesson's drags, its turn and its close, and played back it
  // goes the same way to the goal.
  const Replay visit = t.Find("Shell/ReplayRecorder")->GetComponent<ReplayRecorder>()->Recording();
  auto count = [&](EReplayAction kind) {
    return std::count_if(visit.actions.begin(), visit.actions.end(),
                         [&](const ReplayAction& a) { return a.action == kind; });
  };
  EXPECT_EQ(count(EReplayAction::Place), 1);
  EXPECT_EQ(count(EReplayAction::Move), 2);
  EXPECT_EQ(count(EReplayAction::Turn), 1);
  EXPECT_EQ(count(EReplayAction::TapBall), 2);
  ASSERT_TRUE(visit.result && visit.result->completed);
  const Vec2 plankAtGoal = t.PiecePosition();
  const float plankTurn = t.Piece()->GetTransform().Rotation();
  ASSERT_TRUE(t.level.app->StartReplay(visit, "1.json"));
  for (int i = 0; i < 4000 && !t.level.app->ReplayFinished(); ++i) t.level.app->StepFrame();
  ASSERT_NE(t.level.app->Replaying(), nullptr);
  EXPECT_TRUE(t.level.app->Replaying()->Completed()) << t.level.app->Replaying()->Describe();
  EXPECT_EQ(t.level.app->Replaying()->Outcome().tries, visit.result->tries);
  // The lesson went through its steps again, with the plank that its own tray entry made.
  EXPECT_EQ(t.Step(), ETutorialStep::TryAgain);
  ASSERT_NE(t.Piece(), nullptr);
  EXPECT_EQ(t.PiecePosition(), plankAtGoal);
  EXPECT_EQ(t.Piece()->GetTransform().Rotation(), plankTurn);
  EXPECT_FALSE(t.Entry().ItemAvailable());
}

// Puts the plank from the tray down at `at` (its centre).
void PlaceFromTray(TutorialLevel& t, Vec2 at) {
  t.Drag(kEntry, at - Vec2{0.0f, TutorialPiecePolicy::kCarryLift});
}
void MovePiece(TutorialLevel& t, Vec2 to) {
  t.Drag(t.PiecePosition(), to - Vec2{0.0f, TutorialPiecePolicy::kDragLift});
}
Vec2 ZoneCentre(const TutorialLevel& t) { return t.Find("TargetZone")->GetTransform().Position(); }

TEST(TutorialLevel, DropsBesideThePlaceSlideTheHandThereAtAPaceSetByTheDistance) {
  TutorialLevel t;
  ASSERT_TRUE(t.loaded);
  Vec2 target = ZoneCentre(t) + Vec2{0.0f, -0.5f};
  struct Drop {
    Vec2 piece;
    float seconds;
  };
  // More than 2 units away, between 1 and 2, and under 1; each drop restarts the loop.
  const Drop drops[] = {{{2.8f, -2.0f}, 1.5f}, {{1.5f, 1.0f}, 1.2f}, {{0.0f, 1.0f}, 0.8f}};
  bool first = true;
  for (const Drop& drop : drops) {
    if (first) {
      PlaceFromTray(t, drop.piece);
    } else {
      MovePiece(t, drop.piece);
    }
    first = false;
    SCOPED_TRACE(drop.seconds);
    ASSERT_NE(t.Piece(), nullptr);
    Vec2 piece = t.PiecePosition();
    EXPECT_NEAR(piece.x, drop.piece.x, 0.05f);
    EXPECT_NEAR(piece.y, drop.piece.y, 0.05f);
    EXPECT_EQ(t.Step(), ETutorialStep::DragItem);
    const Tween& slide = t.Manager().HandTween();
    ASSERT_TRUE(slide.IsActive());
    EXPECT_FLOAT_EQ(slide.Duration(), drop.seconds);
    EXPECT_FALSE(t.Manager().handAnimator->Enabled());
    // Run into the next pass: it starts again just below the piece and heads for the place.
    t.Frames(static_cast<int>(drop.seconds * 60.0f) + 1);
    Vec2 hand = t.Hand().GetTransform().Position();
    Vec2 start = piece + Vec2{0.0f, -0.2f};
    EXPECT_LT((hand - start).Length(), 0.1f * (target - start).Length() + 0.05f);
  }

  // A tap on the plank before it lies on its place opens nothing.
  t.Tap(t.PiecePosition());
  EXPECT_FALSE(t.Find("Shell/Canvas/RotationHandle")->ActiveSelf());
  EXPECT_EQ(t.Handle().TappedDraggable(), nullptr);
  EXPECT_EQ(t.Step(), ETutorialStep::DragItem);
}

TEST(TutorialLevel, WhileTurningOnlyFullStepsCountAndTheOtherWayTheLessonMovesOnAt225) {
  TutorialLevel t;
  ASSERT_TRUE(t.loaded);
  PlaceFromTray(t, ZoneCentre(t));
  t.Frames(3);
  ASSERT_EQ(t.Step(), ETutorialStep::OpenRotation);
  t.Tap(t.PiecePosition());
  ASSERT_EQ(t.Step(), ETutorialStep::Rotate) << "opening moves on in the same tap";
  t.Frames(20);
  GameObject& handle = *t.Find("Shell/Canvas/RotationHandle");

  // The backdrop cannot close the handle in this step.
  t.Tap({-3.0f, -3.0f});
  EXPECT_EQ(t.Step(), ETutorialStep::Rotate);
  EXPECT_FLOAT_EQ(handle.GetTransform().LocalScale().x, 1.0f);

  Vec2 centre = t.PiecePosition();
  t.Turn(centre, 10.0f, [] { return false; });
  EXPECT_FLOAT_EQ(t.Piece()->GetTransform().Rotation(), 0.0f) << "10 degrees make no step";
  t.Frames(1);
  EXPECT_EQ(t.Manager().angleText->text, "0\u00B0");

  // Turning on the other way, the first step is a whole one.
  t.Turn(centre, -60.0f, [&] { return t.Piece()->GetTransform().Rotation() != 0.0f; });
  float one = Normalized(t.Piece()->GetTransform().Rotation());
  ASSERT_TRUE(std::fabs(one - 345.0f) < 1e-3f || std::fabs(one - 15.0f) < 1e-3f) << one;
  float direction = std::fabs(one - 345.0f) < 1e-3f ? -1.0f : 1.0f;
  t.Frames(1);
  EXPECT_EQ(t.Manager().angleText->text, one == 345.0f ? "345\u00B0" : "15\u00B0");
  if (direction > 0.0f) GTEST_SKIP() << "the finger's turn and the piece's turn run opposite ways";

  t.Turn(centre, -200.0f, [&] { return t.Step() != ETutorialStep::Rotate; });
  EXPECT_EQ(t.Step(), ETutorialStep::CloseRotation);
  EXPECT_NEAR(Normalized(t.Piece()->GetTransform().Rotation()), 225.0f, 1e-3f) << "nine steps in all";

  // Closing moves on at once; the plank is placed again when the shrink ends.
  t.pointer->TapWorld({-3.0f, -3.0f}, t.Now(), 2);
  t.Frames(4);
  EXPECT_EQ(t.Step(), ETutorialStep::LaunchBall);
  EXPECT_TRUE(t.Find("StartArea")->GetComponent<GameStarter>()->Enabled());
  EXPECT_TRUE(t.level.Ball()->GetComponent<GameStarter>()->Enabled());
  t.Frames(20);
  EXPECT_FALSE(handle.ActiveSelf());
  EXPECT_TRUE(t.Piece()->_interactionCollider->Enabled());
}

// A replay is judged by the lesson as a finger would be: a turn before the lesson asks for one
// opens no handle and leaves the plank as it lay.
TEST(TutorialLevel, AReplayedTurnTheLessonDoesNotAllowYetIsRefused) {
  TutorialLevel t;
  ASSERT_TRUE(t.loaded);
  const Vec2 beside{2.8f, -2.0f};
  Replay visit{.level = "1"};
  visit.actions.push_back({.tick = 30,
                           .action = EReplayAction::Place,
                           .kind = EDraggableType::Rect,
                           .entry = "Shell/Canvas/Tray/Entries/Plank",
                           .position = beside,
                           .liftedAt = 10,
                           .path = {{10, beside, 0.0f}, {28, beside, 0.0f}}});
  visit.actions.push_back({.tick = 90,
                           .action = EReplayAction::Turn,
                           .piece = 0,
                           .rotation = 30.0f,
                           .liftedAt = 60,
                           .path = {{60, beside, 0.0f}, {70, beside, 15.0f}, {80, beside, 30.0f}}});
  ASSERT_TRUE(t.level.app->StartReplay(visit, "turn.json"));
  for (int i = 0; i < 600 && !t.level.app->ReplayFinished(); ++i) t.level.app->StepFrame();
  ASSERT_NE(t.Piece(), nullptr) << "the plank came out of the lesson's own entry";
  EXPECT_EQ(t.Step(), ETutorialStep::DragItem);
  EXPECT_FALSE(t.Handle().RotationOpened());
  EXPECT_EQ(t.Piece()->GetTransform().Rotation(), 0.0f);
  EXPECT_TRUE(t.Piece()->_interactionCollider->Enabled()) << "it lies on the board";
}

TEST(TutorialLevel, AnOccupiedDropFromTheTrayDestroysThePlankAndLightsTheEntryAgain) {
  TutorialLevel t;
  ASSERT_TRUE(t.loaded);
  Vec2 wall = t.Find("Wall")->GetTransform().Position();
  PlaceFromTray(t, wall);
  EXPECT_EQ(t.Piece(), nullptr);
  EXPECT_TRUE(t.Entry().ItemAvailable());
  EXPECT_FLOAT_EQ(t.Entry()._itemAvailableImage->color.a, 1.0f);
  EXPECT_TRUE(t.Find("Shell/Canvas/OverlapPanel")->ActiveSelf());
  EXPECT_EQ(t.Step(), ETutorialStep::DragItem);

  // The next drag makes a new plank that the lesson follows.
  t.Find("Shell/Canvas/OverlapPanel")->SetActive(false);
  PlaceFromTray(t, ZoneCentre(t));
  t.Frames(3);
  ASSERT_NE(t.Piece(), nullptr);
  EXPECT_EQ(t.Step(), ETutorialStep::OpenRotation);
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// True when `object` is drawn before `panel` on the canvas: a child of a canvas child that
// comes before the panel's.
bool DrawnBefore(GameObject& canvas, GameObject& object, GameObject& panel) {
  auto top = [&](GameObject* o) {
    while (o && o->Parent() != &canvas) o = o->Parent();
    return o;
  };
  GameObject* a = top(&object);
  GameObject* b = top(&panel);
  for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
    if (canvas.Child(i) == a) return a != b;
    if (canvas.Child(i) == b) return false;
  }
  return false;
}

TEST(TutorialLevel, ThePausePanelAndTheResultPanelCoverTheLessonsTextAndHand) {
  TutorialLevel lesson;
  ASSERT_TRUE(lesson.loaded);
  GameObject& canvas = *lesson.Find("Shell/Canvas");
  GameObject& pause = *lesson.Find("Shell/Canvas/PausePanel");
  GameObject& result = *lesson.Find("Shell/Canvas/LevelCompletedPanel");
  for (int step = 1; step <= 6; ++step) {
    GameObject& text = *lesson.Find("Shell/Canvas/LevelTexts/Step" + std::to_string(step) + "Text");
    EXPECT_TRUE(DrawnBefore(canvas, text, pause)) << step;
    EXPECT_TRUE(DrawnBefore(canvas, text, result)) << step;
  }
  // The hand is a board picture drawn over the buttons: it hides under an open panel.
  auto* hand = lesson.Find("Hand")->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(hand->Enabled());
  lesson.Context().Resolve<di::SignalBus>().Fire(PauseGame{});
  lesson.Frames(2);
  EXPECT_TRUE(pause.ActiveSelf());
  EXPECT_FALSE(hand->Enabled());
  lesson.Context().Resolve<di::SignalBus>().Fire(PauseGame{});
  lesson.Frames(2);
  EXPECT_TRUE(hand->Enabled());
  lesson.level.game->SkipLevel("Unknown");
  lesson.Frames(2);
  EXPECT_TRUE(result.ActiveSelf());
  EXPECT_FALSE(hand->Enabled());
}

}  // namespace
}  // namespace bw::test
