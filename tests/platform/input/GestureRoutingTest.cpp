/*
 * Sends scripted finger touches through an InputSystem and checks which object's gesture answers
 * them. The tests place objects with hit areas on the board or on the screen, queue finger actions
 * by frame number and call Play, which runs frames until the script is over. The engine's frame
 * count keeps growing within a test, so a script queued after an earlier Play counts from
 * FrameCount and not from zero. Results come back through event handlers that write to counters,
 * or straight from Pick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestScene.h"
#include "platform/core/Log.h"
#include "platform/input/TapGesture.h"
#include "platform/input/TransformGesture.h"

namespace bw {
namespace {

using testing::InputScene;

/// Counts the taps of one gesture and remembers where they landed.
struct TapCounter {
  int count = 0;
  Vec2 last{};
  // The handler keeps a pointer to this counter, so the counter must not move or go away while the
  // tap can still fire.
  void Attach(TapGesture& tap) {
    tap.Tapped.Subscribe([this](const TapEvent& e) {
      ++count;
      last = e.screenPosition;
    });
  }
};

TEST_F(InputScene, TapFiresOnceOnTheObjectUnderTheFingerOnly) {
  auto& left = BoardObject("Left", {-2.0f, 0.0f}).AddComponent<TapGesture>();
  auto& right = BoardObject("Right", {2.0f, 0.0f}).AddComponent<TapGesture>();
  TapCounter leftTaps, rightTaps;
  leftTaps.Attach(left);
  rightTaps.Attach(right);

  // The point is about 0.22 units from Left's centre, well inside the default radius of 0.5.
  finger.TapWorld({-2.1f, 0.2f}, 2, 3);
  // Left covers x from -2.5 to -1.5 and Right from 1.5 to 2.5, so x = 0 hits neither.
  finger.TapWorld({0.0f, 0.0f}, 8);  // between the two: nobody's
  Play();

  EXPECT_EQ(leftTaps.count, 1);
  EXPECT_EQ(rightTaps.count, 0);
  // The event reports screen pixels: world (-2.1, 0.2) is 210 px left of and 20 px above the
  // centre, at (330, 940).
  EXPECT_EQ(leftTaps.last, view.WorldToScreen({-2.1f, 0.2f}));
  EXPECT_EQ(left.State(), EGestureState::Idle);
  EXPECT_EQ(input.TouchCount(), 0);

  finger.TapWorld({2.0f, 0.0f}, engine.GetTime().FrameCount() + 1);
  Play();
  EXPECT_EQ(leftTaps.count, 1);
  EXPECT_EQ(rightTaps.count, 1);
}

// One touch, scripted from the frame it goes down: the stray move comes one frame later and the
// lift holdFrames later. Both offsets are in pixels from the point of touch.
struct TapLimitCase {
  const char* name;
  Vec2 strayPx;    // where the finger wanders to, then comes back from, before lifting
  Vec2 releasePx;  // where it lifts, relative to where it went down
  int holdFrames;
  bool tapped;
};

TEST_F(InputScene, TapNeedsDownAndUpOnTheTargetWithinItsLimits) {
  // The tap allows 0.5 cm (50 px) and 0.5 s; the target is 60 px across.
  const TapLimitCase cases[] = {
      {"still", {0, 0}, {0, 0}, 2, true},
      {"small wobble", {20, -20}, {10, 0}, 2, true},
      {"strays too far and comes back", {60, 0}, {0, 0}, 2, false},
      {"lifts off the target", {25, 0}, {40, 0}, 2, false},
      {"held too long", {0, 0}, {0, 0}, 40, false},
  };
  int frame = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A radius of 0.3 units is 30 px. The fourth case lifts 40 px away, which is within the
    // movement limit of 50 px but off the target, so only the target check can refuse it.
    GameObject& o = BoardObject(c.name, {0.0f, 0.0f}, 0.3f);
    auto& tap = o.AddComponent<TapGesture>();
    tap.maxMovementCm = 0.5f;
    // Half a second is 30 frames at 60 a second, so holding for 2 frames passes and holding for 40
    // does not.
    tap.maxDuration = 0.5f;
    TapCounter taps;
    taps.Attach(tap);

    Vec2 down = view.WorldToScreen({0.0f, 0.0f});
    finger.Down(down, frame);
    finger.Move(down + c.strayPx, frame + 1);
    finger.Up(down + c.releasePx, frame + c.holdFrames);
    Play();
    frame = engine.GetTime().FrameCount() + 1;

    EXPECT_EQ(taps.count, c.tapped ? 1 : 0);
    // The next case puts its target on the same spot, so this one has to be gone or it could take
    // the touch.
    GameObject::Destroy(o);
    input.RunFrames(1);
  }
}

TEST_F(InputScene, ATapThatMovesTooFarBecomesADragAndADragThatBeganBlocksTheTap) {
  GameObject& piece = BoardObject("Piece", {0.0f, 0.0f});
  auto& tap = piece.AddComponent<TapGesture>();
  auto& drag = piece.AddComponent<TransformGesture>();
  tap.maxMovementCm = 5.0f;  // generous, so only the drag's claim can stop the tap
  // 0.25 cm is 25 px at the scene's density, so the 100 px move below passes it and the later move
  // of about 11 px does not.
  drag.minMovementCm = 0.25f;
  TapCounter taps;
  taps.Attach(tap);
  int began = 0, ended = 0;
  bool tapStillFollows = false;
  drag.Began.Subscribe([&](const WorldDragEvent&) { ++began; });
  // Sampled while the drag is running, because a check after Play would come after the finger has
  // lifted. The |= keeps a single true from any call.
  drag.Changed.Subscribe([&](const WorldDragEvent&) { tapStillFollows |= tap.HasTouch(); });
  drag.Ended.Subscribe([&](const WorldDragEvent&) { ++ended; });

  // Out by 1 cm and back to the start: short enough for the tap, far enough to begin the drag.
  Vec2 at = view.WorldToScreen({0.0f, 0.0f});
  finger.Down(at, 1);
  finger.Move(at + Vec2{100.0f, 0.0f}, 2);
  finger.Move(at, 3);
  finger.Up(at, 4);
  Play();
  EXPECT_EQ(began, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(taps.count, 0);
  EXPECT_FALSE(tapStillFollows) << "the drag owns the finger alone once it began";

  // Below the drag's threshold the same object is tapped and no drag begins.
  long f = engine.GetTime().FrameCount() + 1;
  finger.Down(at, f);
  finger.Move(at + Vec2{10.0f, 5.0f}, f + 1);
  finger.Up(at + Vec2{10.0f, 5.0f}, f + 2);
  Play();
  // Still 1 from the first script: the counters are not reset between the two halves.
  EXPECT_EQ(began, 1);
  EXPECT_EQ(taps.count, 1);
}

TEST_F(InputScene, UiTargetsAreTouchedBeforeTheBoard) {
  GameObject& board = BoardObject("Board piece", {0.0f, 0.0f});
  board.AddComponent<TapGesture>();
  Vec2 centre = view.WorldToScreen({0.0f, 0.0f});

  // A UI panel with a gesture takes the touch from the piece behind it.
  GameObject& panel = UiObject("Panel", centre, {400.0f, 400.0f});
  auto& panelTap = panel.AddComponent<TapGesture>();
  TapCounter panelTaps, boardTaps;
  panelTaps.Attach(panelTap);
  boardTaps.Attach(*board.GetComponent<TapGesture>());
  finger.Tap(centre, 1);
  Play();
  EXPECT_EQ(panelTaps.count, 1);
  EXPECT_EQ(boardTaps.count, 0);

  // Without a gesture it lets touches through, unless it blocks pointers.
  panelTap.SetEnabled(false);
  EXPECT_EQ(input.Pick(centre), &board);
  // Now the panel is picked although it has no enabled gesture, so the tap ends there and neither
  // counter moves.
  panel.GetComponent<HitArea>()->blocksPointers = true;
  EXPECT_EQ(input.Pick(centre), &panel);
  finger.Tap(centre, engine.GetTime().FrameCount() + 1);
  Play();
  EXPECT_EQ(boardTaps.count, 0);
  EXPECT_EQ(panelTaps.count, 1);
}

TEST_F(InputScene, WithinALayerHigherOrderThenLaterInTheSceneWins) {
  GameObject& first = BoardObject("First", {0.0f, 0.0f});
  GameObject& second = BoardObject("Second", {0.2f, 0.0f});
  GameObject& child = first.CreateChild("Child");
  child.AddComponent<HitArea>();
  for (GameObject* o : {&first, &second, &child}) o->AddComponent<TapGesture>();
  // A point 0.1 units from the centres of both First and Second, so their areas overlap here and
  // only the ranking decides.
  Vec2 at = view.WorldToScreen({0.1f, 0.0f});

  // Depth first: First, its Child, then Second.
  EXPECT_EQ(input.Pick(at), &second);
  second.SetActive(false);
  EXPECT_EQ(input.Pick(at), &child);
  // The order value outranks the place in the scene: First now beats its own Child and, further
  // down, Second, though both come later.
  first.GetComponent<HitArea>()->order = 1;
  EXPECT_EQ(input.Pick(at), &first);
  second.SetActive(true);
  EXPECT_EQ(input.Pick(at), &first);
}

// The ways to silence the front object. Each must also let the touch through to the object behind
// it.
enum class Silence { DisableGesture, DisableHitArea, DeactivateObject, DeactivateParent };

TEST_F(InputScene, DisabledGesturesAndInactiveObjectsReceiveNothing) {
  for (Silence way : {Silence::DisableGesture, Silence::DisableHitArea, Silence::DeactivateObject,
                      Silence::DeactivateParent}) {
    SCOPED_TRACE(static_cast<int>(way));
    GameObject& behind = BoardObject("Behind", {0.0f, 0.0f}, 2.0f);
    GameObject& parent = scene->CreateObject("Parent");
    GameObject& front = parent.CreateChild("Front");
    // Ranks Front above Behind, so when Behind gets the touch it is the silencing that caused it
    // and not the ranking.
    front.AddComponent<HitArea>().order = 1;
    auto& frontTap = front.AddComponent<TapGesture>();
    auto& frontDrag = front.AddComponent<TransformGesture>();
    TapCounter frontTaps, behindTaps;
    frontTaps.Attach(frontTap);
    behindTaps.Attach(behind.AddComponent<TapGesture>());
    int frontDrags = 0;
    frontDrag.Began.Subscribe([&](const WorldDragEvent&) { ++frontDrags; });

    switch (way) {
      case Silence::DisableGesture:
        frontTap.SetEnabled(false);
        frontDrag.SetEnabled(false);
        break;
      case Silence::DisableHitArea:
        front.GetComponent<HitArea>()->SetEnabled(false);
        break;
      case Silence::DeactivateObject:
        front.SetActive(false);
        break;
      case Silence::DeactivateParent:
        parent.SetActive(false);
        break;
    }
    long f = engine.GetTime().FrameCount() + 1;
    finger.TapWorld({0.0f, 0.0f}, f);
    // Behind is touched by this drag too, and its end at (1, 1) still lies inside the radius of 2
    // units. It travels about 141 px and does not count as a second tap, so behindTaps stays at 1.
    finger.DragWorld({0.0f, 0.0f}, {1.0f, 1.0f}, f + 2, 4);
    Play();

    EXPECT_EQ(frontTaps.count, 0);
    EXPECT_EQ(frontDrags, 0);
    // The touch falls through to what is behind.
    EXPECT_EQ(behindTaps.count, 1);

    GameObject::Destroy(parent);
    GameObject::Destroy(behind);
    input.RunFrames(1);
  }
}

TEST_F(InputScene, AStartTapThatDisablesItselfIgnoresTapsUntilEnabledAgain) {
  GameObject& ball = BoardObject("Ball", {0.0f, -3.0f}, 0.25f);
  auto& tap = ball.AddComponent<TapGesture>();
  int starts = 0;
  EGestureState seen = EGestureState::Idle;
  tap.Tapped.Subscribe([&](const TapEvent&) {
    // Has to be read inside the handler, since a gesture is back at Idle once its tap is over.
    // Disabling it on the next line happens in the middle of its own fire.
    seen = tap.State();
    tap.SetEnabled(false);
    ++starts;
  });

  finger.TapWorld({0.0f, -3.0f}, 1);
  // Arrives after the first tap has disabled the gesture, so it must not be counted.
  finger.TapWorld({0.0f, -3.0f}, 4);
  Play();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(seen, EGestureState::Recognized);

  tap.SetEnabled(true);
  finger.TapWorld({0.0f, -3.0f}, engine.GetTime().FrameCount() + 1);
  Play();
  EXPECT_EQ(starts, 2);
}

TEST_F(InputScene, BoardIsUntouchableWithoutAViewAndSaysSo) {
  BoardObject("Piece", {0.0f, 0.0f}).AddComponent<TapGesture>();
  GameObject& button = UiObject("Button", {100.0f, 100.0f}, {80.0f, 80.0f});
  button.AddComponent<TapGesture>();
  input.SetView(nullptr);
  // Capturing starts after the setup, so the line count below covers the two picks only.
  CapturedLog log;

  // The centre of the screen, where Piece would be found if there were a view to turn pixels into
  // board positions.
  EXPECT_EQ(input.Pick({540.0f, 960.0f}), nullptr);
  // UI hit areas are given in screen pixels, so picking them needs no view.
  EXPECT_EQ(input.Pick({100.0f, 100.0f}), &button);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no view"));
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(InputScene, BadDensityIsRefusedAndTheOldOneKept) {
  CapturedLog log;
  input.SetScreenDpi(0.0f);
  input.SetScreenDpi(-3.0f);
  // 254 is the density set in SetUp; neither zero nor a negative value may replace it.
  EXPECT_FLOAT_EQ(input.ScreenDpi(), 254.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "density"));
}

}  // namespace
}  // namespace bw
